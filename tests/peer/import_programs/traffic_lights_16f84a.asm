	title	"Traffic lights for a model railway crossing"
	subtitle "two directions, pedestrian button"
;
; North-south lights on RB0..RB2, east-west on RB3..RB5 (red, amber,
; green), pedestrian request on RA0.  The timing is set at assembly time
; by the VERSION and SPEED symbols.
;
	list	p=16f84a, st=off, c=132, n=0
	#include <p16f84a.inc>
	errorlevel	-302

	__config	0x2007, _HS_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

#define VERSION 2
#define SPEED   3
#define LIGHTS(red, amber, green)  ((red) | (amber) << 1 | (green) << 2)
#define BOTH(ns, ew)               ((ns) | (ew) << 3)
#define	REQUEST	PORTA,0

	#if VERSION == 1
	messg	"version 1: no pedestrian phase"
PEDESTRIAN	equ	0
	#else
	#if VERSION == 2
PEDESTRIAN	equ	1
	#else
	error	"unknown VERSION"
	#endif
	#endif

	ifndef	SPEED
SPEED_FACTOR	equ	1
	else
SPEED_FACTOR	equ	SPEED
	endif

	#ifdef	NOT_DEFINED_ANYWHERE
	goto	nowhere
	#endif
	#undefine SPEED

	cblock	0x0C
	step
	seconds
	tick_a, tick_b, tick_c
	request_seen
	endc

; hold a phase for some seconds; a zero time is no phase at all
PHASE	macro	pattern, time
	if time == 0
	exitm
	endif
	movlw	pattern
	movwf	PORTB
	movlw	time * SPEED_FACTOR
	call	wait_seconds
	endm

	nolist
; (the listing is off for the table of phases)
	list
	page

	org	0
	goto	start

start
	bsf	STATUS,RP0
	clrf	TRISB
	movlw	0x1F
	movwf	TRISA
	bcf	STATUS,RP0
	clrf	request_seen

cycle
	PHASE	BOTH(LIGHTS(0,0,1), LIGHTS(1,0,0)), 8
	PHASE	BOTH(LIGHTS(0,1,0), LIGHTS(1,0,0)), 2
	PHASE	BOTH(LIGHTS(1,0,0), LIGHTS(1,0,0)), 0
	PHASE	BOTH(LIGHTS(1,0,0), LIGHTS(0,0,1)), 8
	PHASE	BOTH(LIGHTS(1,0,0), LIGHTS(0,1,0)), 2
	if PEDESTRIAN
	btfsc	request_seen,0
	call	pedestrian_phase
	endif
	goto	cycle

	space	2

pedestrian_phase
	clrf	request_seen
	PHASE	BOTH(LIGHTS(1,0,0), LIGHTS(1,0,0)), 6
	return

; W seconds at 20 MHz, watching the request button
wait_seconds
	movwf	seconds
ws_second
	movlw	.25
	movwf	tick_c
ws_c	movlw	.250
	movwf	tick_b
ws_b	movlw	.200
	movwf	tick_a
ws_a	btfss	REQUEST
	bsf	request_seen,0
	decfsz	tick_a,f
	goto	ws_a
	decfsz	tick_b,f
	goto	ws_b
	decfsz	tick_c,f
	goto	ws_c
	decfsz	seconds,f
	goto	ws_second
	return

	end
