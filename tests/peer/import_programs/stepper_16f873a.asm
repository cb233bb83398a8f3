; Unipolar stepper motor driver, half steps, on RB0..RB3.
; RA0 high = clockwise, RA1 low = run; speed from a table of eight
; rates selected by RC0..RC2.
; PIC16F873A, 4 MHz XT.
	list	p=16F873A
	include	<p16f873a.inc>
	errorlevel	-302

	__CONFIG	_CP_OFF & _DEBUG_OFF & _WRT_OFF & _CPD_OFF & _LVP_OFF & _BOREN_ON & _PWRTE_ON & _WDT_OFF & _XT_OSC

STEP_COUNT	equ	8

	cblock	0x20
	phase			; 0..7
	rate_inner
	rate_outer
	speed_setting
	endc

	org	0
	goto	begin

	org	0x10
; coil pattern of each half step
coil_pattern:
	addwf	PCL,f
	retlw	b'0001'
	retlw	b'0011'
	retlw	b'0010'
	retlw	b'0110'
	retlw	b'0100'
	retlw	b'1100'
	retlw	b'1000'
	retlw	b'1001'

; the outer count of the delay for the setting in W
speed_table:
	addwf	PCL,f
	dt	.200, .150, .100, .70, .50, .35, .25, .18

begin:
	bsf	STATUS,RP0
	movlw	0x06
	movwf	ADCON1		; PORTA digital
	movlw	0xF0
	movwf	TRISB
	movlw	0xFF
	movwf	TRISC
	movwf	TRISA
	bcf	STATUS,RP0
	clrf	phase
	clrf	PORTB

run:	btfsc	PORTA,1		; held low to run
	goto	run
	movf	phase,w
	call	coil_pattern
	movwf	PORTB
	btfss	PORTA,0
	goto	counter_clockwise
	incf	phase,f
	goto	wrap
counter_clockwise:
	decf	phase,f
wrap:	movlw	STEP_COUNT-1
	andwf	phase,f
	movf	PORTC,w
	andlw	0x07
	call	speed_table
	movwf	rate_outer
step_wait:
	movlw	.40
	movwf	rate_inner
step_inner:
	decfsz	rate_inner,f
	goto	step_inner
	decfsz	rate_outer,f
	goto	step_wait
	goto	run

	end
