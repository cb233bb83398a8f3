;=====================================================================
;  Light-activated switch.  An LDR divider on AN0 (GP0) is read by the
;  ADC; when it falls below a threshold the relay on GP2 closes.
;  Hysteresis keeps the relay from chattering at dusk.
;  Target: PIC12F675, INTOSC 4 MHz
;=====================================================================
	list		p=12f675
	#include	<p12f675.inc>
	radix		dec

	__config	_INTRC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_ON & _MCLRE_OFF & _BODEN_ON & _CP_OFF & _CPD_OFF

DARK_LEVEL	equ	90		; relay on below this
LIGHT_LEVEL	equ	DARK_LEVEL + 25	; relay off above this
RELAY		equ	2

	cblock	0x20
	  reading
	  settle
	  samples, sum_low, sum_high
	endc

	org	0
	goto	init
	org	4
	retfie

init:	banksel	TRISIO
	call	3FFh
	movwf	OSCCAL
	movlw	b'00000001'	; AN0 analog input, others outputs
	movwf	TRISIO
	movlw	b'00010001'	; Fosc/8, AN0 analog
	movwf	ANSEL
	banksel	GPIO
	movlw	b'00000111'
	movwf	CMCON
	movlw	b'00000001'	; left justified, Vdd ref, AN0, ADC on
	movwf	ADCON0
	clrf	GPIO

measure:
	clrf	sum_low
	clrf	sum_high
	movlw	8
	movwf	samples
sample:	call	convert
	addwf	sum_low,f
	btfsc	STATUS,C
	incf	sum_high,f
	decfsz	samples,f
	goto	sample
	; divide the sum of eight by eight: three right shifts through carry
	rrf	sum_high,f
	rrf	sum_low,f
	rrf	sum_high,f
	rrf	sum_low,f
	rrf	sum_high,f
	rrf	sum_low,w
	movwf	reading

	btfsc	GPIO,RELAY
	goto	relay_is_on
	movlw	DARK_LEVEL
	subwf	reading,w	; reading - DARK_LEVEL
	btfss	STATUS,C
	bsf	GPIO,RELAY	; darker than the level
	goto	measure
relay_is_on:
	movlw	LIGHT_LEVEL
	subwf	reading,w
	btfsc	STATUS,C
	bcf	GPIO,RELAY	; light again
	goto	measure

; one conversion, the top eight bits in W
convert:
	movlw	20
	movwf	settle
acq:	decfsz	settle,f	; acquisition time
	goto	acq
	bsf	ADCON0,GO_DONE
busy:	btfsc	ADCON0,GO_DONE
	goto	busy
	movf	ADRESH,w
	return

	end
