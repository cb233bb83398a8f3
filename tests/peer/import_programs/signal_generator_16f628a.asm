; R-2R ladder signal generator on PORTB.  The waveform (sine, triangle,
; square or sawtooth) is picked by RA0..RA1 and its rate by RA2..RA3.
; Written the old way, under the default hex radix: a bare 20 is 0x20.
	LIST	P=16F628A
	#include <P16F628A.INC>
	ERRORLEVEL	-302

	__CONFIG 3F18h		; INTOSC with I/O, WDT off, PWRT on, MCLR on, BOR on, LVP off

	CBLOCK	20
	Index
	Wave
	RateCount
	Scratch
	ENDC

SAMPLES	EQU	10		; hex: sixteen samples a period

	ORG	0
	GOTO	Init
	ORG	4
	RETFIE

	ORG	8
SineTable
	ADDWF	PCL,F
	RETLW	80
	RETLW	0B0
	RETLW	0DA
	RETLW	0F6
	RETLW	0FF
	RETLW	0F6
	RETLW	0DA
	RETLW	0B0
	RETLW	80
	RETLW	4F
	RETLW	25
	RETLW	9
	RETLW	0
	RETLW	9
	RETLW	25
	RETLW	4F

TriangleTable
	ADDWF	PCL,F
	RETLW	D'0'
	RETLW	D'32'
	RETLW	D'64'
	RETLW	D'96'
	RETLW	D'128'
	RETLW	D'160'
	RETLW	D'192'
	RETLW	D'224'
	RETLW	D'255'
	RETLW	D'224'
	RETLW	D'192'
	RETLW	D'160'
	RETLW	D'128'
	RETLW	D'96'
	RETLW	D'64'
	RETLW	D'32'

Init
	MOVLW	7
	MOVWF	CMCON
	BSF	STATUS,RP0
	CLRF	TRISB
	MOVLW	B'00001111'
	MOVWF	TRISA
	BCF	STATUS,RP0
	CLRF	Index

Loop
	MOVF	PORTA,W
	ANDLW	3
	MOVWF	Wave
	MOVF	Index,W
	BTFSC	Wave,1
	GOTO	SquareOrSaw
	BTFSC	Wave,0
	GOTO	Triangle
	CALL	SineTable
	GOTO	Output
Triangle
	CALL	TriangleTable
	GOTO	Output
SquareOrSaw
	BTFSC	Wave,0
	GOTO	Saw
	MOVLW	H'FF'		; high half of the period
	BTFSS	Index,3
	MOVLW	H'00'
	GOTO	Output
Saw
	SWAPF	Index,W		; 0, 10, 20 ... F0
Output
	MOVWF	PORTB
	INCF	Index,F
	MOVLW	SAMPLES-1
	ANDWF	Index,F
	; the rate: RA2..RA3 give 1, 5, 9 or 0D extra delay loops
	RRF	PORTA,W
	MOVWF	Scratch
	RRF	Scratch,W
	ANDLW	3
	MOVWF	RateCount
	BCF	STATUS,C
	RLF	RateCount,F
	RLF	RateCount,F
	INCF	RateCount,F
Rate	DECFSZ	RateCount,F
	GOTO	Rate
	GOTO	Loop

	END
