;	Seconds clock from TMR0 interrupts on a 16F627A (4 MHz internal).
;	TMR0 with prescaler 1:32 overflows every 8.192 ms; 122 overflows
;	make one second (near enough).  Seconds and minutes in BCD are
;	multiplexed onto two 4-bit latches on PORTB.

	processor	16f627a
	#include	<p16f627a.inc>
	errorlevel	-302

	__config	_INTOSC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_ON & _MCLRE_ON & _BOREN_ON & _LVP_OFF & _CP_OFF

TICKS_PER_SECOND	equ	d'122'

	cblock	0x70		; shared RAM: the interrupt needs no bank switch
	save_w
	save_status
	endc

	cblock	0x20
	ticks
	seconds			; BCD 00..59
	minutes			; BCD 00..59
	show_flags
	endc

	org	0
	goto	setup

	org	4
	movwf	save_w
	swapf	STATUS,w
	movwf	save_status
	bcf	STATUS,RP0
	bcf	STATUS,RP1
	bcf	INTCON,T0IF
	decfsz	ticks,f
	goto	isr_exit
	movlw	TICKS_PER_SECOND
	movwf	ticks
	call	next_second
isr_exit:
	swapf	save_status,w
	movwf	STATUS
	swapf	save_w,f
	swapf	save_w,w
	retfie

; add one second in BCD, carrying into the minutes
next_second:
	incf	seconds,f
	movf	seconds,w
	andlw	0x0F
	xorlw	0x0A
	btfss	STATUS,Z
	return
	movlw	0x06		; 0x0A -> 0x10
	addwf	seconds,f
	movlw	0x60
	xorwf	seconds,w
	btfss	STATUS,Z
	return
	clrf	seconds
	incf	minutes,f
	movf	minutes,w
	andlw	0x0F
	xorlw	0x0A
	btfss	STATUS,Z
	return
	movlw	0x06
	addwf	minutes,f
	movlw	0x60
	xorwf	minutes,w
	btfsc	STATUS,Z
	clrf	minutes
	return

setup:
	movlw	0x07
	movwf	CMCON
	bsf	STATUS,RP0
	movlw	b'11010100'	; internal clock, prescaler 1:32 to TMR0
	movwf	OPTION_REG
	clrf	TRISB
	bcf	STATUS,RP0
	clrf	seconds
	clrf	minutes
	movlw	TICKS_PER_SECOND
	movwf	ticks
	clrf	TMR0
	movlw	(1<<GIE)|(1<<T0IE)
	movwf	INTCON

display:
	movf	seconds,w	; units of seconds, latch 0
	andlw	0x0F
	movwf	PORTB
	bsf	PORTB,4
	bcf	PORTB,4
	swapf	seconds,w	; tens of seconds, latch 1
	andlw	0x0F
	movwf	PORTB
	bsf	PORTB,5
	bcf	PORTB,5
	goto	display

	end
