;******************************************************************
; blink.asm - flash an LED on RB0 about twice a second
; 4 MHz crystal, PIC16F84A
;******************************************************************
	list	p=16F84A
	#include <p16F84A.inc>

	__config _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

	cblock	0x0C
		d1
		d2
		d3
	endc

#define	LED	PORTB,0

	org	0x000
start
	bsf	STATUS,RP0	; bank 1
	movlw	b'11111110'	; RB0 output, the rest inputs
	movwf	TRISB
	bcf	STATUS,RP0	; back to bank 0
	clrf	PORTB

main_loop
	bsf	LED		; LED on
	call	delay_250ms
	bcf	LED		; LED off
	call	delay_250ms
	goto	main_loop

; 249993 cycles + call/return
delay_250ms
	movlw	0x4E
	movwf	d1
	movlw	0xC4
	movwf	d2
delay_0
	decfsz	d1, f
	goto	$+2
	decfsz	d2, f
	goto	delay_0
	goto	$+1
	nop
	return

	end
