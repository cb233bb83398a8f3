; Battery monitor: measures a 12 V lead-acid battery through a 1:4 divider
; on AN0 and lights one of three LEDs (RB0 green, RB1 yellow, RB2 red).
; 16F819 with its internal oscillator at 4 MHz.
	list      p=16f819
	#include  <p16f819.inc>
	errorlevel -302

	__CONFIG _CP_OFF & _CCP1_RB2 & _DEBUG_OFF & _WRT_ENABLE_OFF & _CPD_OFF & _LVP_OFF & _BODEN_ON & _MCLR_ON & _PWRTE_ON & _WDT_OFF & _INTRC_IO

; thresholds for the top eight bits of the result, 5 V reference:
; 12.6 V / 4 = 3.15 V -> 161, 12.0 V / 4 = 3.0 V -> 153
FULL_LEVEL   equ  d'161'
LOW_LEVEL    equ  d'153'

#define GREEN   PORTB,0
#define YELLOW  PORTB,1
#define RED     PORTB,2

	cblock 0x20
	  level
	  count_a, count_b
	endc

	org 0x00
	goto setup
	org 0x04
	retfie

setup:
	banksel OSCCON
	movlw b'01100000'         ; 4 MHz
	movwf OSCCON
	movlw b'00001110'         ; left justified, AN0 only
	movwf ADCON1
	movlw b'11111000'
	movwf TRISB
	banksel ADCON0
	movlw b'01000001'         ; Fosc/8, channel 0, on
	movwf ADCON0

check:
	call wait_20ms
	bsf ADCON0,GO
conv:	btfsc ADCON0,GO
	goto conv
	movf ADRESH,w
	movwf level
	clrf PORTB
	movlw FULL_LEVEL
	subwf level,w
	btfsc STATUS,C
	goto full
	movlw LOW_LEVEL
	subwf level,w
	btfsc STATUS,C
	goto middle
	bsf RED
	goto check
middle:	bsf YELLOW
	goto check
full:	bsf GREEN
	goto check

wait_20ms:
	movlw d'26'
	movwf count_b
w20:	decfsz count_a,f
	goto w20
	decfsz count_b,f
	goto w20
	return

	end
