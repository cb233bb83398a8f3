; Two alternating LEDs on GP0 and GP1 with a push button on GP3
; that changes the rate.  12F629, internal oscillator.
;
	list      p=12f629
	#include <p12f629.inc>
	errorlevel  -302

	__CONFIG   _CP_OFF & _CPD_OFF & _BODEN_OFF & _MCLRE_OFF & _WDT_OFF & _PWRTE_ON & _INTRC_OSC_NOCLKOUT

;***** VARIABLE DEFINITIONS
w_temp        EQU     0x20
status_temp   EQU     0x21
rate          EQU     0x22
cnt1          EQU     0x23
cnt2          EQU     0x24
cnt3          EQU     0x25

#define BUTTON  GPIO,3
#define LED_A   GPIO,0
#define LED_B   GPIO,1

;**********************************************************************
		ORG     0x000
		goto    main

		ORG     0x004
		movwf   w_temp
		movf    STATUS,w
		movwf   status_temp
		; no interrupt sources are enabled
		movf    status_temp,w
		movwf   STATUS
		swapf   w_temp,f
		swapf   w_temp,w
		retfie

main
		bsf     STATUS,RP0
		call    0x3FF           ; factory calibration value
		movwf   OSCCAL
		movlw   b'00111100'     ; GP0, GP1 outputs
		movwf   TRISIO
		bcf     STATUS,RP0
		movlw   07h
		movwf   CMCON           ; comparator off
		clrf    GPIO
		movlw   .5
		movwf   rate

flash
		bsf     LED_A
		bcf     LED_B
		call    pause
		bcf     LED_A
		bsf     LED_B
		call    pause
		btfsc   BUTTON
		goto    flash
		decf    rate,f          ; faster while held
		btfsc   STATUS,Z
		goto    reset_rate
		goto    flash
reset_rate
		movlw   .5
		movwf   rate
		goto    flash

; rate x 50 ms
pause
		movf    rate,w
		movwf   cnt3
p3		movlw   .65
		movwf   cnt2
p2		movlw   .255
		movwf   cnt1
p1		decfsz  cnt1,f
		goto    p1
		decfsz  cnt2,f
		goto    p2
		decfsz  cnt3,f
		goto    p3
		retlw   0

		END
