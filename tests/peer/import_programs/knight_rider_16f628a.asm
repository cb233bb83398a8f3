;-----------------------------------------------------------------
; Knight Rider light chaser, eight LEDs on PORTB
; PIC16F628A on its internal 4 MHz oscillator
;-----------------------------------------------------------------
	LIST	P=16F628A, R=DEC
	INCLUDE	"p16f628a.inc"
	ERRORLEVEL -302		; no "register not in bank 0" messages

	__CONFIG 0x3F10		; INTOSC I/O, WDT off, PWRT on, MCLR off, LVP off

	CBLOCK	0x20
	Pattern
	Direction
	Outer, Inner
	Speed
	ENDC

	ORG	0x000
	goto	Setup

	ORG	0x004
	retfie

Setup:
	movlw	7
	movwf	CMCON		; comparators off, PORTA digital
	banksel	TRISB
	clrf	TRISB
	movlw	255
	movwf	TRISA
	banksel	PORTB
	movlw	1
	movwf	Pattern
	clrf	Direction
	movlw	60
	movwf	Speed

Loop:
	movfw	Pattern
	movwf	PORTB
	call	Wait
	btfsc	Direction,0
	goto	GoRight
GoLeft:
	bcf	STATUS,C
	rlf	Pattern,f
	btfss	Pattern,7
	goto	Loop
	bsf	Direction,0	; reached the left end
	goto	Loop
GoRight:
	bcf	STATUS,C
	rrf	Pattern,f
	btfss	Pattern,0
	goto	Loop
	bcf	Direction,0	; reached the right end
	goto	Loop

; Speed x 1 ms (roughly)
Wait:
	movfw	Speed
	movwf	Outer
Wait1:	movlw	249
	movwf	Inner
Wait2:	nop
	decfsz	Inner,f
	goto	Wait2
	decfsz	Outer,f
	goto	Wait1
	return

	END
