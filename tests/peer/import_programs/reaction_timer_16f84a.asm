; Reaction timer.  After a random wait an LED on RA1 lights; the time
; until the button on RB0 is pressed is counted in milliseconds and
; shown in binary on RB1..RB7 (bigger than 127 ms shows all on).
; Old-school style: registers in bank 1 named with ^ 0x80, RAM cleared
; through FSR at power up, two cblocks, the second continuing the first.
;
; 16F84A, 4 MHz crystal

	list	p=16f84a, f=inhx32, r=dec
	#include <p16f84a.inc>
	__config _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

	cblock	0x0C
	random_lo
	random_hi
	millis
	endc

	cblock			; goes on after millis
	wait_count
	inner_count
	flags
	endc

TOO_SOON	equ	0	; bit in flags
RAM_END		equ	0x50

	org	0
	goto	reset_entry

version	equ	$		; the version byte lives here
	retlw	3

reset_entry
	; clear the RAM from 0x0C up to 0x4F
	movlw	0x0C
	movwf	FSR
clear_ram
	clrf	INDF
	incf	FSR,f
	movf	FSR,w
	xorlw	RAM_END
	btfss	STATUS,Z
	goto	clear_ram

	bsf	STATUS,RP0
	movlw	b'00000001'		; RB0 input, the rest outputs
	movwf	TRISB ^ 0x80
	clrf	TRISA ^ 0x80
	bcf	OPTION_REG ^ 0x80,7	; pull-ups on
	bcf	STATUS,RP0
	movlw	0x5A
	movwf	random_lo

round
	clrf	PORTB
	bcf	PORTA,1
	bcf	flags,TOO_SOON
	; a wait of 1 to 4 seconds from the random number
	call	next_random
	andlw	0x03
	addlw	1
	movwf	wait_count
wait_seconds
	movlw	250
	call	milliseconds
	movlw	250
	call	milliseconds
	movlw	250
	call	milliseconds
	movlw	250
	call	milliseconds
	btfss	PORTB,0			; pressed before the light: cheat
	bsf	flags,TOO_SOON
	decfsz	wait_count,f
	goto	wait_seconds

	btfsc	flags,TOO_SOON
	goto	cheated
	bsf	PORTA,1			; go!
	clrf	millis
time_it
	movlw	1
	call	milliseconds
	incf	millis,f
	btfsc	STATUS,Z
	decf	millis,f		; stays at 255
	btfsc	PORTB,0
	goto	time_it
	bcf	PORTA,1
	movf	millis,w
	btfsc	millis,7
	movlw	0x7F
	movwf	PORTB
	rlf	PORTB,f			; onto RB1..RB7
	goto	pause

cheated
	movlw	0xFE			; every LED: too soon
	movwf	PORTB
pause
	movlw	3
	movwf	wait_count
pause_loop
	movlw	250
	call	milliseconds
	decfsz	wait_count,f
	goto	pause_loop
	goto	round

; W milliseconds at 4 MHz
milliseconds
	movwf	inner_count
ms_outer
	movlw	199
ms_loop
	addlw	-1			; 199 x 5 cycles
	btfss	STATUS,Z
	goto	ms_loop
	decfsz	inner_count,f
	goto	ms_outer
	return

; 16-bit Galois LFSR, the new low byte in W
next_random
	bcf	STATUS,C
	rrf	random_hi,f
	rrf	random_lo,f
	btfss	STATUS,C
	goto	random_done
	movlw	0xB4
	xorwf	random_hi,f
random_done
	movf	random_lo,w
	return

	end
