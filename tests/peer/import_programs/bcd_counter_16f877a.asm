; Up/down BCD counter 0000..9999 with carry and borrow, written with the
; 14-bit pseudo-instructions (movfw, skpz, bz, clrc, tstf and friends)
; the way older application notes use them.  Buttons on RB0 (up) and RB1
; (down); the four digits go out on PORTD as two BCD bytes, low then high,
; strobed by RC0 and RC1.  Code in two pages reached with lcall/lgoto.
; PIC16F877A, 4 MHz.

	list	p=16f877a
	#include <p16f877a.inc>
	errorlevel -302, -306

	__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _BODEN_ON & _LVP_OFF & _CP_OFF

	cblock	0x20
	digits_low		; BCD tens:units
	digits_high		; BCD thousands:hundreds
	keys
	previous_keys
	pressed
	scratch
	delay_count
	endc

	org	0
	lgoto	setup
	org	4
	retfie

setup:
	bsf	STATUS, RP0
	clrf	TRISD
	clrf	TRISC
	movlw	0x06
	movwf	ADCON1
	bcf	STATUS, RP0
	clrf	digits_low
	clrf	digits_high
	clrf	previous_keys
	movlw	0xFF
	movwf	scratch
	negf	scratch, f		; 0xFF -> 0x01
	tstf	scratch
	skpnz
	clrf	digits_low

main_loop:
	comf	PORTB, w		; keys are active low
	andlw	0x03
	movwf	keys
	xorwf	previous_keys, w
	andwf	keys, w			; newly pressed only
	movwf	pressed
	movfw	keys
	movwf	previous_keys
	btfss	pressed, 0
	goto	not_up
	lcall	count_up
	pagesel	main_loop
not_up:
	btfss	pressed, 1
	goto	not_down
	lcall	count_down
	pagesel	main_loop
not_down:
	call	show
	call	short_delay
	b	main_loop

show:
	movfw	digits_low
	movwf	PORTD
	bsf	PORTC, 0
	bcf	PORTC, 0
	movfw	digits_high
	movwf	PORTD
	bsf	PORTC, 1
	bcf	PORTC, 1
	return

short_delay:
	clrf	delay_count
sd_loop:
	decfsz	delay_count, f
	goto	sd_loop
	return

;-----------------------------------------------------------------------
	org	0x800

; add one in BCD, the carry running through all four digits
count_up:
	movlw	0x01
	addwf	digits_low, f
	call	decimal_adjust_low
	skpc
	return
	incf	digits_high, f
	movfw	digits_high
	andlw	0x0F
	xorlw	0x0A
	bnz	up_done
	movlw	0x06
	addwf	digits_high, f
	movlw	0xA0
	subwf	digits_high, w
	bnc	up_done
	clrf	digits_high		; past 9999: round to 0000
up_done:
	return

; add 6 where a low digit went past 9, and 60 where the high one did
decimal_adjust_low:
	clrc
	movfw	digits_low
	andlw	0x0F
	sublw	0x09
	bc	high_digit
	movlw	0x06
	addwf	digits_low, f
high_digit:
	movlw	0xA0
	subwf	digits_low, w
	bnc	no_carry
	movwf	digits_low
	setc
	return
no_carry:
	clrc
	return

; take one away in BCD
count_down:
	tstf	digits_low
	bnz	down_low
	tstf	digits_high
	bz	down_done		; 0000 stays
	movlw	0x99
	movwf	digits_low
	decf	digits_high, f
	movfw	digits_high
	andlw	0x0F
	xorlw	0x0F
	skpz
	goto	down_done
	movlw	0x06
	subwf	digits_high, f
	goto	down_done
down_low:
	decf	digits_low, f
	movfw	digits_low
	andlw	0x0F
	xorlw	0x0F
	skpnz
	goto	fix_low
	goto	down_done
fix_low:
	movlw	0x06
	subwf	digits_low, f
down_done:
	; exercise the rest of the family once on the way out
	clrz
	setz
	clrdc
	setdc
	skpdc
	skpndc
	nop
	addcf	scratch, f
	subcf	scratch, f
	adddcf	scratch, w
	subdcf	scratch, w
	bdc	$+1
	bndc	$+1
	return

	end
