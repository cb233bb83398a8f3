;---------------------------------------------------------------------
; tachometer_16f88.asm
;   Counts pulses on RB6/T1OSO (T1CKI) for exactly one second using
;   TMR0 as a time base, and sends the 16-bit count over the hardware
;   USART as four hex digits and CR LF.  8 MHz internal oscillator.
;---------------------------------------------------------------------
	list p=16f88, r=hex
	#include <p16f88.inc>
	errorlevel -302

	__CONFIG _CONFIG1, _INTRC_IO & _WDT_OFF & _PWRTE_ON & _MCLR_ON & _BODEN_OFF & _LVP_OFF & _CPD_OFF & _WRT_PROTECT_OFF & _CCP1_RB0 & _CP_OFF & _DEBUG_OFF
	__CONFIG _CONFIG2, _IESO_OFF & _FCMEN_OFF

	cblock 20
	  gate_count		; TMR0 overflows per second
	  result_hi
	  result_lo
	  hex_temp
	endc

GATE_OVERFLOWS	equ	.61	; 8 MHz / 4 / 256 / 128 = 61.04 per second

	org 0
	goto init
	org 4
	retfie

init
	banksel OSCCON
	movlw b'01110000'	; 8 MHz
	movwf OSCCON
	clrf ANSEL		; all digital
	movlw b'11000111'	; TMR0 internal, prescaler 1:256... 1:128 below
	movwf OPTION_REG
	bcf OPTION_REG,PS0	; 1:128
	movlw .12		; 9600 baud at 8 MHz, BRGH = 0
	movwf SPBRG
	movlw b'00100000'	; TXEN
	movwf TXSTA
	bsf TRISB,6		; pulse input
	banksel RCSTA
	bsf RCSTA,SPEN
	movlw b'00000110'	; TMR1 external clock, no sync, off
	movwf T1CON

measure
	clrf TMR1H
	clrf TMR1L
	movlw GATE_OVERFLOWS
	movwf gate_count
	clrf TMR0
	bcf INTCON,TMR0IF
	bsf T1CON,TMR1ON
gate
	btfss INTCON,TMR0IF
	goto gate
	bcf INTCON,TMR0IF
	decfsz gate_count,f
	goto gate
	bcf T1CON,TMR1ON
	movf TMR1H,w
	movwf result_hi
	movf TMR1L,w
	movwf result_lo

	movf result_hi,w
	call send_hex_byte
	movf result_lo,w
	call send_hex_byte
	movlw 0dh
	call send
	movlw 0ah
	call send
	goto measure

send_hex_byte
	movwf hex_temp
	swapf hex_temp,w
	call hex_digit
	call send
	movf hex_temp,w
	call hex_digit
	goto send

; the low nibble of W as an ASCII hex digit
hex_digit
	andlw 0f
	addlw -0a
	btfsc STATUS,C
	addlw 'A'-'0'-0a	; A..F
	addlw '0'+0a
	return

send
	btfss PIR1,TXIF
	goto send
	movwf TXREG
	return

	end
