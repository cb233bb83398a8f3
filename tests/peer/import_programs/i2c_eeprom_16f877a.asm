;***************************************************************************
; Bit-banged I2C master for a 24LC256 serial EEPROM on RC3 (SCL) and
; RC4 (SDA): writes a test pattern into one page, reads it back and
; shows the number of bytes that came back wrong on PORTB.
; The bus is driven open-drain style through TRISC.
; PIC16F877A, 4 MHz.
;***************************************************************************
	list	p=16f877a, r=dec
	#include <p16f877a.inc>
	errorlevel -302

	__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _BODEN_OFF & _LVP_OFF & _CPD_OFF & _WRT_OFF & _DEBUG_OFF & _CP_OFF

SCL		equ	3
SDA		equ	4
EEPROM_ADDRESS	equ	b'10100000'	; 24LC256, A2..A0 = 0
PAGE_SIZE	equ	16
TEST_ADDRESS	equ	0x0140

	cblock	0x70			; shared RAM: used from both banks
	i2c_byte
	i2c_bits
	byte_count
	errors
	expected
	wait_count
	endc

; release a line (it floats high) or pull it low, from bank 1
RELEASE	macro	line
	bsf	TRISC, line
	endm
PULL	macro	line
	bcf	TRISC, line
	endm

; a short wait; no code at all for 0
HOLD	macro	cycles
	if cycles == 0
	exitm
	endif
	if cycles == 1
	nop
	exitm
	endif
	goto	$+1
	HOLD	cycles - 2
	endm

; one clock pulse
CLOCK	macro
	RELEASE	SCL
	HOLD	4
	PULL	SCL
	endm

; the send of a byte in W, with the call around it
SEND	macro	value
	movlw	value
	call	i2c_send
	endm

	org	0
	goto	main
	org	4
	retfie

main:
	banksel	PORTC
	bcf	PORTC, SCL		; the port latches stay 0: TRIS does the work
	bcf	PORTC, SDA
	banksel	TRISB
	clrf	TRISB
	RELEASE	SCL
	RELEASE	SDA
	banksel	errors
	clrf	errors

	; page write: control byte, two address bytes, PAGE_SIZE data
	call	i2c_start
	SEND	EEPROM_ADDRESS
	SEND	high TEST_ADDRESS
	SEND	low TEST_ADDRESS
	movlw	PAGE_SIZE
	movwf	byte_count
write_next:
	movf	byte_count, w
	xorlw	0x5A
	call	i2c_send
	decfsz	byte_count, f
	goto	write_next
	call	i2c_stop
	call	write_cycle_wait

	; random read of the same page
	call	i2c_start
	SEND	EEPROM_ADDRESS
	SEND	high TEST_ADDRESS
	SEND	low TEST_ADDRESS
	call	i2c_start
	SEND	EEPROM_ADDRESS | 1
	movlw	PAGE_SIZE
	movwf	byte_count
read_next:
	movf	byte_count, w
	xorlw	0x5A
	movwf	expected
	call	i2c_receive
	xorwf	expected, w
	btfss	STATUS, Z
	incf	errors, f
	decfsz	byte_count, f
	goto	read_next
	call	i2c_stop
	movf	errors, w
	banksel	PORTB
	movwf	PORTB
	goto	$

;---------------------------------------------------------------------------
i2c_start:
	banksel	TRISC
	RELEASE	SDA
	RELEASE	SCL
	HOLD	5
	PULL	SDA
	HOLD	5
	PULL	SCL
	banksel	PORTC
	return

i2c_stop:
	banksel	TRISC
	PULL	SDA
	RELEASE	SCL
	HOLD	5
	RELEASE	SDA
	banksel	PORTC
	return

; send W, most significant bit first; the acknowledge bit is not checked
i2c_send:
	movwf	i2c_byte
	movlw	8
	movwf	i2c_bits
	banksel	TRISC
send_bit:
	rlf	i2c_byte, f
	btfss	STATUS, C
	goto	send_zero
	RELEASE	SDA
	goto	send_clock
send_zero:
	PULL	SDA
send_clock:
	CLOCK
	decfsz	i2c_bits, f
	goto	send_bit
	RELEASE	SDA			; the acknowledge clock
	CLOCK
	banksel	PORTC
	return

; receive a byte into W and acknowledge it
i2c_receive:
	movlw	8
	movwf	i2c_bits
	banksel	TRISC
	RELEASE	SDA
receive_bit:
	RELEASE	SCL
	HOLD	3
	bcf	STATUS, C
	banksel	PORTC
	btfsc	PORTC, SDA
	bsf	STATUS, C
	rlf	i2c_byte, f
	banksel	TRISC
	PULL	SCL
	decfsz	i2c_bits, f
	goto	receive_bit
	PULL	SDA			; acknowledge
	CLOCK
	RELEASE	SDA
	banksel	PORTC
	movf	i2c_byte, w
	return

; about 5 ms for the EEPROM's write cycle
write_cycle_wait:
	movlw	7
	movwf	byte_count
wcw_outer:
	clrf	wait_count
wcw_inner:
	decfsz	wait_count, f
	goto	wcw_inner
	decfsz	byte_count, f
	goto	wcw_outer
	return

	end
