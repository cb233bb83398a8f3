; Night light with a timeout.  At dusk (LDR on GP4/AN3 reads dark) the LED
; on GP0 comes on for about two hours, then the chip sleeps until the
; next evening; the watchdog wakes it every 2.3 s to look again.
; 12F675, internal 4 MHz.  The configuration is given as a number:
;   0x3194 = INTOSC no CLKOUT, WDT on, PWRT on, MCLR off, BOD off, no CP
	list p=12F675
	#include "p12f675.inc"
	errorlevel -302
	__CONFIG 0x3194

	cblock 0x20
	  hours_left
	  minutes_left
	  wakes
	  delay_1, delay_2, delay_3
	endc

DARK	equ	.60	; ADC reading (top 8 bits) below which it is dark
ON_MINUTES equ	.120

	org 0x000
	goto setup
	org 0x004
	retfie

setup
	bsf STATUS,RP0
	call 0x3FF
	movwf OSCCAL
	movlw b'00011110'	; GP0 output, GP4 analog in
	movwf TRISIO
	movlw b'00011000'	; Fosc/8, AN3
	movwf ANSEL
	movlw b'10001111'	; WDT prescaler 1:128
	movwf OPTION_REG
	bcf STATUS,RP0
	movlw 0x07
	movwf CMCON
	movlw b'00001101'	; left justified, AN3, on
	movwf ADCON0
	clrf GPIO

watch
	clrwdt
	call read_light
	sublw DARK		; DARK - light: carry when light <= DARK
	btfss STATUS,C
	goto nap
	; dark: light up for ON_MINUTES
	bsf GPIO,0
	movlw ON_MINUTES
	movwf minutes_left
on_minute
	call one_minute
	decfsz minutes_left,f
	goto on_minute
	bcf GPIO,0
	; wait for daylight before looking for the next dusk
daylight
	call nap_once
	call read_light
	sublw DARK
	btfsc STATUS,C
	goto daylight
nap
	call nap_once
	goto watch

nap_once
	bcf ADCON0,ADON		; save power while asleep
	sleep
	nop
	bsf ADCON0,ADON
	return

read_light
	movlw .25
	movwf delay_1
	decfsz delay_1,f
	goto $-1
	bsf ADCON0,GO
	btfsc ADCON0,GO
	goto $-1
	movf ADRESH,w
	return

; sixty seconds, clearing the watchdog on the way
one_minute
	movlw .240
	movwf delay_3
om_3	movlw .250
	movwf delay_2
om_2	clrwdt
	movlw .248
	movwf delay_1
om_1	nop
	decfsz delay_1,f
	goto om_1
	decfsz delay_2,f
	goto om_2
	decfsz delay_3,f
	goto om_3
	return

	end
