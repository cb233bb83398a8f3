;   Electronic dice for the old 16C84.
;   Seven LEDs in the dice pattern on RB0..RB6, a button on RA4.
;   While the button is held the value runs 1..6 very fast; on release
;   it stays.  RC oscillator, no crystal needed.

	LIST	P=16C84
	INCLUDE	"P16C84.INC"

	__CONFIG	_RC_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

VALUE	EQU	H'0C'
TEMP	EQU	H'0D'

	ORG	H'0000'
	GOTO	START

; LED pattern per value: bit 0 centre, bits 1/2 one diagonal,
; bits 3/4 the other, bits 5/6 the middle row
PATTERN	ADDWF	PCL,F
	RETLW	B'0000001'	; 1
	RETLW	B'0000110'	; 2
	RETLW	B'0000111'	; 3
	RETLW	B'0011110'	; 4
	RETLW	B'0011111'	; 5
	RETLW	B'1111110'	; 6

START	BSF	STATUS,RP0
	CLRF	TRISB
	MOVLW	B'00010000'
	MOVWF	TRISA
	BCF	STATUS,RP0
	CLRF	VALUE
	CLRF	PORTB

WAIT	BTFSC	PORTA,4		; the button pulls RA4 low
	GOTO	WAIT
ROLL	INCF	VALUE,F
	MOVLW	D'6'
	SUBWF	VALUE,W
	BTFSC	STATUS,C
	CLRF	VALUE
	BTFSS	PORTA,4
	GOTO	ROLL
	MOVF	VALUE,W
	CALL	PATTERN
	MOVWF	PORTB
	GOTO	WAIT

	END
