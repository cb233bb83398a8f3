;
; Event counter with a power-fail safe total in the data EEPROM.
; Each press of the key on RB0/INT adds one; the count is written to
; EEPROM address 0 and shown in binary on RB1..RB7.
;
; Processor: 16F84A, 4 MHz XT
;
		list	p=16f84a
		include	"p16f84a.inc"

		__config	_CP_OFF & _PWRTE_ON & _WDT_OFF & _XT_OSC

EE_COUNT	equ	0x00		; EEPROM address of the count
EE_MAGIC	equ	0x01
MAGIC		equ	0xA5

temp_w		equ	0x0C
temp_status	equ	0x0D
count		equ	0x0E
ee_addr		equ	0x0F
ee_data		equ	0x10
flags		equ	0x11
PRESSED		equ	0		; bit in flags

		org	0
		goto	start

		org	4
isr		movwf	temp_w
		swapf	STATUS,w
		movwf	temp_status
		btfss	INTCON,INTF
		goto	isr_end
		bcf	INTCON,INTF
		bsf	flags,PRESSED
isr_end		swapf	temp_status,w
		movwf	STATUS
		swapf	temp_w,f
		swapf	temp_w,w
		retfie

start		bsf	STATUS,RP0
		movlw	0x01		; RB0 input, RB1..RB7 outputs
		movwf	TRISB
		bcf	OPTION_REG,INTEDG	; falling edge
		bcf	STATUS,RP0
		clrf	flags

		; a blank EEPROM has no magic byte: start from zero
		movlw	EE_MAGIC
		call	ee_read
		xorlw	MAGIC
		btfsc	STATUS,Z
		goto	have_count
		clrf	ee_data
		movlw	EE_COUNT
		call	ee_write
		movlw	MAGIC
		movwf	ee_data
		movlw	EE_MAGIC
		call	ee_write
have_count	movlw	EE_COUNT
		call	ee_read
		movwf	count

		bsf	INTCON,INTE
		bsf	INTCON,GIE

loop		rlf	count,w		; the count on RB1..RB7
		andlw	0xFE
		movwf	PORTB
		btfss	flags,PRESSED
		goto	loop
		bcf	flags,PRESSED
		incf	count,f
		movf	count,w
		movwf	ee_data
		movlw	EE_COUNT
		call	ee_write
		goto	loop

;---- read the EEPROM byte at the address in W, into W
ee_read		movwf	EEADR
		bsf	STATUS,RP0
		bsf	EECON1,RD
		bcf	STATUS,RP0
		movf	EEDATA,w
		return

;---- write ee_data to the EEPROM address in W, waiting for the end
ee_write	movwf	EEADR
		movf	ee_data,w
		movwf	EEDATA
		bsf	STATUS,RP0
		bcf	INTCON,GIE
		bsf	EECON1,WREN
		movlw	0x55		; the unlock sequence
		movwf	EECON2
		movlw	0xAA
		movwf	EECON2
		bsf	EECON1,WR
		bsf	INTCON,GIE
ee_wait		btfsc	EECON1,WR
		goto	ee_wait
		bcf	EECON1,WREN
		bcf	STATUS,RP0
		return

; the EEPROM as it leaves the programmer: a count of zero, marked valid
		org	0x2100
		de	0x00, MAGIC
		de	"v1.0", 0

		end
