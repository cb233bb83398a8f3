;-------------------------------------------------------------------------
;  Sample buffer: 64 ADC readings of AN0 are kept in bank 2 and bank 3
;  RAM through FSR/IRP, then the minimum and maximum are written to the
;  data EEPROM and the average goes out on PORTD.
;  PIC16F887, 8 MHz internal oscillator.
;-------------------------------------------------------------------------
	list	p=16f887
	#include <p16f887.inc>
	errorlevel	-302

	__CONFIG	_CONFIG1, _INTRC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_ON & _MCLRE_ON & _CP_OFF & _CPD_OFF & _BOR_OFF & _IESO_OFF & _FCMEN_OFF & _LVP_OFF & _DEBUG_OFF
	__CONFIG	_CONFIG2, _BOR21V & _WRT_OFF

BUFFER_A	equ	0x120		; 32 bytes in bank 2
BUFFER_B	equ	0x1A0		; 32 bytes in bank 3
HALF		equ	.32

EE_MINIMUM	equ	0x10
EE_MAXIMUM	equ	0x11

	cblock	0x70			; shared by every bank
	count
	sample
	minimum
	maximum
	sum_low, sum_mid
	ee_address
	ee_value
	endc

; store W at INDF and step FSR; wraps nothing
PUT	macro
	movwf	INDF
	incf	FSR,f
	endm

; min/max update for the value in sample
TRACK	macro	register, skip_when_carry_set
	local	keep
	movf	register,w
	subwf	sample,w		; sample - register
	if skip_when_carry_set
	btfsc	STATUS,C
	else
	btfss	STATUS,C
	endif
	goto	keep
	movf	sample,w
	movwf	register
keep
	endm

	org	0
	goto	init
	org	4
	retfie

init:
	banksel	OSCCON
	movlw	b'01110001'
	movwf	OSCCON
	clrf	TRISD
	movlw	b'00000001'
	movwf	TRISA
	movlw	b'00000000'		; left justified
	movwf	ADCON1
	banksel	ANSEL
	movlw	b'00000001'
	movwf	ANSEL
	clrf	ANSELH
	banksel	ADCON0
	movlw	b'10000001'		; Fosc/32, AN0, on
	movwf	ADCON0

collect:
	bankisel BUFFER_A
	movlw	low BUFFER_A
	movwf	FSR
	movlw	HALF
	movwf	count
fill_a:	call	read_adc
	PUT
	decfsz	count,f
	goto	fill_a
	bankisel BUFFER_B
	movlw	low BUFFER_B
	movwf	FSR
	movlw	HALF
	movwf	count
fill_b:	call	read_adc
	PUT
	decfsz	count,f
	goto	fill_b

	; the sum, minimum and maximum of all 64
	movlw	0xFF
	movwf	minimum
	clrf	maximum
	clrf	sum_low
	clrf	sum_mid
	bankisel BUFFER_A
	movlw	low BUFFER_A
	movwf	FSR
	movlw	HALF * 2
	movwf	count
scan:	movf	INDF,w
	movwf	sample
	addwf	sum_low,f
	btfsc	STATUS,C
	incf	sum_mid,f
	TRACK	minimum, 1
	TRACK	maximum, 0
	incf	FSR,f
	movlw	HALF
	xorwf	count,w			; half way: on into bank 3
	btfss	STATUS,Z
	goto	scan_next
	bankisel BUFFER_B
	movlw	low BUFFER_B
	movwf	FSR
scan_next:
	decfsz	count,f
	goto	scan

	; average = sum / 64: the top bits of sum_mid:sum_low
	rlf	sum_low,f
	rlf	sum_mid,f
	rlf	sum_low,f
	rlf	sum_mid,w
	banksel	PORTD
	movwf	PORTD

	movlw	EE_MINIMUM
	movwf	ee_address
	movf	minimum,w
	movwf	ee_value
	call	ee_write
	incf	ee_address,f
	movf	maximum,w
	movwf	ee_value
	call	ee_write
	goto	collect

read_adc:
	banksel	ADCON0
	bsf	ADCON0,GO
	btfsc	ADCON0,GO
	goto	$-1
	movf	ADRESH,w
	return

ee_write:
	banksel	EEADR
	movf	ee_address,w
	movwf	EEADR
	movf	ee_value,w
	movwf	EEDAT
	banksel	EECON1
	bcf	EECON1,EEPGD
	bsf	EECON1,WREN
	movlw	0x55
	movwf	EECON2
	movlw	0xAA
	movwf	EECON2
	bsf	EECON1,WR
	btfsc	EECON1,WR
	goto	$-1
	bcf	EECON1,WREN
	banksel	0
	return

	org	0x2100 + EE_MINIMUM * 2
	de	0xFF, 0x00

	end
