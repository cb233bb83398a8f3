; ----------------------------------------------------------------------
;  Simple thermostat: an MCP9700 sensor on AN0, a set point kept in the
;  data EEPROM and adjusted with UP (RB0) and DOWN (RB1) keys, the heater
;  relay on RC0.  A status LED on RC1 blinks while heating.
;  PIC16F883, internal oscillator at 4 MHz.
; ----------------------------------------------------------------------
	list		p=16f883
	#include	<p16f883.inc>
	errorlevel	-302, -312

	__CONFIG    _CONFIG1, _LVP_OFF & _FCMEN_OFF & _IESO_OFF & _BOR_OFF & _CPD_OFF & _CP_OFF & _MCLRE_ON & _PWRTE_ON & _WDT_OFF & _INTRC_OSC_NOCLKOUT
	__CONFIG    _CONFIG2, _WRT_OFF & _BOR21V

#define	HEATER		PORTC,0
#define	STATUS_LED	PORTC,1
#define	KEY_UP		PORTB,0
#define	KEY_DOWN	PORTB,1

SETPOINT_ADDR	equ	0x00
HYSTERESIS	equ	.2
MIN_SETPOINT	equ	.5
MAX_SETPOINT	equ	.35

	cblock	0x20
	setpoint
	temperature
	adc_high, adc_low
	blink_count
	delay_a, delay_b
	endc

	org	0x0000
	goto	initialise
	org	0x0004
	retfie

initialise:
	banksel	ANSEL
	movlw	b'00000001'		; AN0 only
	movwf	ANSEL
	clrf	ANSELH
	banksel	TRISC
	clrf	TRISC
	movlw	b'11111111'
	movwf	TRISB
	bcf	OPTION_REG,NOT_RBPU	; pull-ups for the keys
	movlw	b'10000000'		; right justified, Vdd/Vss references
	movwf	ADCON1
	banksel	ADCON0
	movlw	b'01000001'		; Fosc/8, AN0, on
	movwf	ADCON0
	clrf	PORTC

	movlw	SETPOINT_ADDR
	call	eeprom_read
	movwf	setpoint
	sublw	MAX_SETPOINT		; an erased EEPROM reads 0xFF
	btfsc	STATUS,C
	goto	control_loop
	movlw	.20
	movwf	setpoint

control_loop:
	call	read_temperature
	; heat below setpoint - hysteresis, stop at setpoint
	movf	setpoint,w
	addlw	-HYSTERESIS
	subwf	temperature,w		; temperature - (setpoint - 2)
	btfss	STATUS,C
	bsf	HEATER
	movf	setpoint,w
	subwf	temperature,w
	btfsc	STATUS,C
	bcf	HEATER

	btfss	HEATER
	goto	led_off
	incf	blink_count,f
	btfsc	blink_count,3
	bsf	STATUS_LED
	btfss	blink_count,3
led_off:
	bcf	STATUS_LED

	btfss	KEY_UP
	call	setpoint_up
	btfss	KEY_DOWN
	call	setpoint_down
	call	delay_50ms
	goto	control_loop

setpoint_up:
	movlw	MAX_SETPOINT
	xorwf	setpoint,w
	btfsc	STATUS,Z
	return
	incf	setpoint,f
	goto	store_setpoint
setpoint_down:
	movlw	MIN_SETPOINT
	xorwf	setpoint,w
	btfsc	STATUS,Z
	return
	decf	setpoint,f
store_setpoint:
	movf	setpoint,w
	banksel	EEDAT
	movwf	EEDAT
	movlw	SETPOINT_ADDR
	movwf	EEADR
	banksel	EECON1
	bcf	EECON1,EEPGD
	bsf	EECON1,WREN
	bcf	INTCON,GIE
	movlw	0x55
	movwf	EECON2
	movlw	0xAA
	movwf	EECON2
	bsf	EECON1,WR
write_wait:
	btfsc	EECON1,WR
	goto	write_wait
	bcf	EECON1,WREN
	banksel	PORTC
	return

eeprom_read:
	banksel	EEADR
	movwf	EEADR
	banksel	EECON1
	bcf	EECON1,EEPGD
	bsf	EECON1,RD
	banksel	EEDAT
	movf	EEDAT,w
	banksel	PORTC
	return

; MCP9700: 500 mV at 0 C, 10 mV per degree; at Vdd = 5 V one step
; is 4.9 mV, so degrees = (adc - 102) / 2
read_temperature:
	bsf	ADCON0,GO_DONE
	btfsc	ADCON0,GO_DONE
	goto	$-1
	movf	ADRESH,w
	movwf	adc_high
	banksel	ADRESL
	movf	ADRESL,w
	banksel	adc_low
	movwf	adc_low
	movlw	.102
	subwf	adc_low,f
	btfss	STATUS,C
	decf	adc_high,f
	rrf	adc_high,f
	rrf	adc_low,w
	movwf	temperature
	return

delay_50ms:
	movlw	.65
	movwf	delay_b
d50_outer:
	clrf	delay_a
d50_inner:
	decfsz	delay_a,f
	goto	d50_inner
	decfsz	delay_b,f
	goto	d50_outer
	return

	org	0x2100
	de	.20			; 20 degrees to start with

	end
