; Single digit seven segment counter, common cathode display on PORTB
; segments a..g on RB0..RB6, push button on RA0 (active low)
; PIC16F84 @ 4MHz

	processor 16F84
	include <p16f84.inc>
	__CONFIG _CP_OFF & _WDT_OFF & _PWRTE_ON & _XT_OSC

COUNT	equ	0x0C		; digit shown
DLY1	equ	0x0D
DLY2	equ	0x0E

	ORG	0
	goto	Init

	ORG	4
	retfie

; segment pattern for the digit in W (0..9)
Segments:
	addwf	PCL,F
	retlw	B'00111111'	; 0
	retlw	B'00000110'	; 1
	retlw	B'01011011'	; 2
	retlw	B'01001111'	; 3
	retlw	B'01100110'	; 4
	retlw	B'01101101'	; 5
	retlw	B'01111101'	; 6
	retlw	B'00000111'	; 7
	retlw	B'01111111'	; 8
	retlw	B'01101111'	; 9

Init:
	BSF	STATUS,RP0
	CLRF	TRISB		; all outputs
	MOVLW	H'1F'
	MOVWF	TRISA
	BCF	STATUS,RP0
	CLRF	COUNT

Show:
	MOVF	COUNT,W
	CALL	Segments
	MOVWF	PORTB

WaitPress:
	BTFSC	PORTA,0		; wait for the button
	GOTO	WaitPress
	CALL	Debounce
WaitRelease:
	BTFSS	PORTA,0
	GOTO	WaitRelease
	CALL	Debounce

	INCF	COUNT,F
	MOVF	COUNT,W
	XORLW	D'10'		; past nine?
	BTFSC	STATUS,Z
	CLRF	COUNT
	GOTO	Show

; about 20 ms
Debounce:
	MOVLW	D'26'
	MOVWF	DLY2
Db1:	CLRF	DLY1
Db2:	DECFSZ	DLY1,F
	GOTO	Db2
	DECFSZ	DLY2,F
	GOTO	Db1
	RETURN

	END
