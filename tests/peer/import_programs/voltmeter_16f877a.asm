;**********************************************************************
;   Three digit voltmeter 0.00 .. 5.00 V
;   AN0 is read ten times a second; the value, scaled to hundredths of
;   a volt, is shown on three common-cathode digits multiplexed from
;   the TMR0 interrupt.  Segments on PORTD, digit drivers on RB0..RB2,
;   decimal point after the first digit.
;   PIC16F877A, 4 MHz crystal
;**********************************************************************
	list	p=16f877a
	#include <p16f877a.inc>
	errorlevel -302

	__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _BODEN_ON & _LVP_OFF & _CPD_OFF & _WRT_OFF & _DEBUG_OFF & _CP_OFF

#define BANK0	bcf	STATUS,RP0
#define BANK1	bsf	STATUS,RP0
#define DP_SEGMENT	7

;------ variables
	cblock	0x70			; shared RAM for the interrupt
	isr_w
	isr_status
	isr_pclath
	digit_on			; 0, 1 or 2
	endc

	cblock	0x20
	digits:3			; what the display shows, units first
	adc_high, adc_low
	product:3			; 24-bit scaling result
	multiplier_count
	bcd_value_high, bcd_value_low
	tenth_second
	endc

; volts * 100 = adc * 500 / 1024 = (adc * 125) >> 8
SCALE	equ	.125

;**********************************************************************
	org	0x000
	goto	initialise

	org	0x004
	movwf	isr_w
	swapf	STATUS,w
	clrf	STATUS
	movwf	isr_status
	movf	PCLATH,w
	movwf	isr_pclath
	clrf	PCLATH

	bcf	INTCON,T0IF
	clrf	PORTB			; all digits off while changing
	movf	digit_on,w
	addlw	digits
	movwf	FSR
	movf	INDF,w
	call	segments
	movwf	PORTD
	movf	digit_on,w
	xorlw	2			; the first digit carries the point
	btfsc	STATUS,Z
	bsf	PORTD,DP_SEGMENT
	movf	digit_on,w
	call	digit_mask
	movwf	PORTB
	incf	digit_on,f
	movlw	3
	xorwf	digit_on,w
	btfsc	STATUS,Z
	clrf	digit_on

	movf	isr_pclath,w
	movwf	PCLATH
	swapf	isr_status,w
	movwf	STATUS
	swapf	isr_w,f
	swapf	isr_w,w
	retfie

;---------------------------------------------------------------------
segments
	addwf	PCL,f
	retlw	0x3F
	retlw	0x06
	retlw	0x5B
	retlw	0x4F
	retlw	0x66
	retlw	0x6D
	retlw	0x7D
	retlw	0x07
	retlw	0x7F
	retlw	0x6F
digit_mask
	addwf	PCL,f
	retlw	b'001'
	retlw	b'010'
	retlw	b'100'

;---------------------------------------------------------------------
initialise
	BANK1
	clrf	TRISD
	movlw	b'11111000'
	movwf	TRISB
	movlw	b'10000100'		; right justified, AN0 analog, Vdd reference
	movwf	ADCON1
	movlw	b'11000010'		; TMR0 from the clock, 1:8
	movwf	OPTION_REG
	BANK0
	movlw	b'01000001'		; Fosc/8, AN0, on
	movwf	ADCON0
	clrf	digit_on
	clrf	digits
	clrf	digits+1
	clrf	digits+2
	movlw	(1<<GIE)|(1<<T0IE)
	movwf	INTCON

measure
	bsf	ADCON0,GO
	btfsc	ADCON0,GO
	goto	$-1
	movf	ADRESH,w
	movwf	adc_high
	BANK1
	movf	ADRESL,w
	BANK0
	movwf	adc_low

	; product = adc * SCALE, shift and add over the eight bits of SCALE
	clrf	product
	clrf	product+1
	clrf	product+2
	movlw	8
	movwf	multiplier_count
	movlw	SCALE
	movwf	bcd_value_low		; a copy of the multiplier to shift
scale_bit
	; product <<= 1
	bcf	STATUS,C
	rlf	product,f
	rlf	product+1,f
	rlf	product+2,f
	rlf	bcd_value_low,f
	btfss	STATUS,C
	goto	scale_next
	movf	adc_low,w
	addwf	product,f
	btfsc	STATUS,C
	incf	product+1,f
	btfsc	STATUS,Z
	incf	product+2,f
	movf	adc_high,w
	addwf	product+1,f
	btfsc	STATUS,C
	incf	product+2,f
scale_next
	decfsz	multiplier_count,f
	goto	scale_bit

	; hundredths = product >> 8, at most 499: split into digits
	movf	product+2,w
	movwf	bcd_value_high
	movf	product+1,w
	movwf	bcd_value_low
	clrf	digits+2
hundreds
	movlw	.100
	subwf	bcd_value_low,w
	movwf	adc_low
	movlw	0
	btfss	STATUS,C
	movlw	1
	subwf	bcd_value_high,w
	btfss	STATUS,C
	goto	tens_start
	movwf	bcd_value_high
	movf	adc_low,w
	movwf	bcd_value_low
	incf	digits+2,f
	goto	hundreds
tens_start
	clrf	digits+1
tens
	movlw	.10
	subwf	bcd_value_low,w
	btfss	STATUS,C
	goto	units
	movwf	bcd_value_low
	incf	digits+1,f
	goto	tens
units
	movf	bcd_value_low,w
	movwf	digits

	; a tenth of a second before the next reading
	movlw	.100
	movwf	tenth_second
tenth
	movlw	.249
	movwf	multiplier_count
	nop
	decfsz	multiplier_count,f
	goto	$-2
	decfsz	tenth_second,f
	goto	tenth
	goto	measure

	end
