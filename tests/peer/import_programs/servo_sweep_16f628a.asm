;******************************************************************
;  Hobby servo sweep on RB0: a 1 ms to 2 ms pulse every 20 ms,
;  the width stepping up and down.  16F628A, 4 MHz internal.
;  This file was written on Windows (CR LF line ends) and includes
;  its delay routines with the name in capitals.
;******************************************************************
	list	p=16f628a
	#include <p16f628a.inc>
	#include "DELAYS_4MHZ.INC"
	errorlevel -302

	__config _INTOSC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_ON & _MCLRE_ON & _BOREN_OFF & _LVP_OFF & _CP_OFF

	cblock	0x20
	DELAY_A
	DELAY_B
	DELAY_C
	width			; pulse width in 10 us steps over 1 ms
	direction
	width_count
	endc

SERVO	equ	0		; RB0
MAX_WIDTH	equ	.100

	org	0x000
	goto	init
	org	0x004
	retfie

init:	movlw	0x07
	movwf	CMCON
	bsf	STATUS,RP0
	bcf	TRISB,SERVO
	bcf	STATUS,RP0
	clrf	width
	clrf	direction

frame:	bsf	PORTB,SERVO
	DelayMs	1		; the fixed first millisecond
	movf	width,w
	btfsc	STATUS,Z
	goto	pulse_end
	movwf	width_count
pulse_more:			; 10 cycles a step
	goto	$+1
	goto	$+1
	goto	$+1
	nop
	decfsz	width_count,f
	goto	pulse_more
pulse_end:
	bcf	PORTB,SERVO
	DelayMs	.18

	btfsc	direction,0
	goto	narrower
	incf	width,f
	movlw	MAX_WIDTH
	xorwf	width,w
	btfsc	STATUS,Z
	bsf	direction,0
	goto	frame
narrower:
	decf	width,f
	btfsc	STATUS,Z
	bcf	direction,0
	goto	frame

	DELAY_ROUTINES

	end
