; Four digit multiplexed LED clock, common anode, digits on RA0..RA3 and
; segments on PORTC.  Timer1 with a 32.768 kHz watch crystal interrupts
; every second.  The configuration is written with the config directive.
; PIC16F886, 4 MHz crystal.
	processor	16f886
	#include	<p16f886.inc>
	errorlevel	-302

	config	FOSC = XT, WDTE = OFF, PWRTE = ON, MCLRE = ON, CP = OFF, CPD = OFF
	config	BOREN = OFF, IESO = OFF, FCMEN = OFF, LVP = OFF, DEBUG = OFF
	config	BOR4V = BOR21V, WRT = OFF

	cblock	0x70
	save_w
	save_status
	save_pclath
	endc

	cblock	0x20
	seconds
	minutes_ones, minutes_tens
	hours_ones, hours_tens
	digit_select
	digit_value
	endc

	org	0
	goto	main
	org	4
interrupt_service:
	movwf	save_w
	swapf	STATUS,w
	clrf	STATUS
	movwf	save_status
	movf	PCLATH,w
	movwf	save_pclath
	clrf	PCLATH
	bcf	PIR1,TMR1IF
	bsf	TMR1H,7			; reload: 0x8000 counts a second
	incf	seconds,f
	movlw	.60
	xorwf	seconds,w
	btfss	STATUS,Z
	goto	service_done
	clrf	seconds
	call	next_minute
service_done:
	movf	save_pclath,w
	movwf	PCLATH
	swapf	save_status,w
	movwf	STATUS
	swapf	save_w,f
	swapf	save_w,w
	retfie

; count one minute in the four digits, 23:59 -> 00:00
next_minute:
	incf	minutes_ones,f
	movlw	.10
	xorwf	minutes_ones,w
	btfss	STATUS,Z
	return
	clrf	minutes_ones
	incf	minutes_tens,f
	movlw	.6
	xorwf	minutes_tens,w
	btfss	STATUS,Z
	return
	clrf	minutes_tens
	incf	hours_ones,f
	movlw	.4
	xorwf	hours_ones,w
	btfss	STATUS,Z
	goto	not_midnight
	movlw	.2
	xorwf	hours_tens,w
	btfss	STATUS,Z
	goto	not_midnight
	clrf	hours_ones
	clrf	hours_tens
	return
not_midnight:
	movlw	.10
	xorwf	hours_ones,w
	btfss	STATUS,Z
	return
	clrf	hours_ones
	incf	hours_tens,f
	return

segment_code:
	addwf	PCL,f
	dt	0xC0, 0xF9, 0xA4, 0xB0, 0x99, 0x92, 0x82, 0xF8, 0x80, 0x90

main:
	banksel	ANSEL
	clrf	ANSEL
	clrf	ANSELH
	banksel	TRISA
	movlw	0xF0
	movwf	TRISA
	clrf	TRISC
	bsf	PIE1,TMR1IE
	banksel	T1CON
	movlw	b'00001111'		; external crystal, no sync, on
	movwf	T1CON
	clrf	TMR1L
	movlw	0x80
	movwf	TMR1H
	clrf	seconds
	clrf	minutes_ones
	clrf	minutes_tens
	clrf	hours_ones
	clrf	hours_tens
	bsf	INTCON,PEIE
	bsf	INTCON,GIE

multiplex:
	movlw	minutes_ones
	movwf	FSR
	movlw	b'00000001'
	movwf	digit_select
next_digit:
	movf	INDF,w
	call	segment_code
	movwf	PORTC
	movf	digit_select,w
	movwf	PORTA
	call	digit_time
	clrf	PORTA
	incf	FSR,f
	bcf	STATUS,C
	rlf	digit_select,f
	btfss	digit_select,4
	goto	next_digit
	goto	multiplex

digit_time:
	movlw	.250
	movwf	digit_value
	decfsz	digit_value,f
	goto	$-1
	return

	end
