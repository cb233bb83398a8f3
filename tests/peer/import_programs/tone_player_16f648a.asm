;****************************************************************
;*  Tune player: a piezo on RB3/CCP1 plays a short melody from   *
;*  a table in program memory, one note per entry, using the     *
;*  PWM with a period per note.   PIC16F648A, 4 MHz internal.    *
;****************************************************************
	LIST	P=16F648A
	#include <P16F648A.INC>
	errorlevel	-302

	__CONFIG	_CP_OFF & _DATA_CP_OFF & _LVP_OFF & _BOREN_OFF & _MCLRE_ON & _PWRTE_ON & _WDT_OFF & _INTOSC_OSC_NOCLKOUT

; PR2 values for the notes at 4 MHz, prescale 16
NOTE_C	EQU	.238
NOTE_D	EQU	.212
NOTE_E	EQU	.189
NOTE_F	EQU	.178
NOTE_G	EQU	.158
NOTE_A	EQU	.141
REST	EQU	0
END_OF_TUNE	EQU	0xFF

	CBLOCK	0x20
	NoteIndex
	NotePeriod
	DurationOuter
	DurationInner
	ENDC

	ORG	0
	GOTO	Main
	ORG	4
	RETFIE

;--- the melody, note and length (in 50 ms units) pairs
	ORG	0x100
Melody	MOVLW	HIGH Melody
	MOVWF	PCLATH
	MOVF	NoteIndex,W
	ADDWF	PCL,F
	DT	NOTE_C,4, NOTE_C,4, NOTE_G,4, NOTE_G,4
	DT	NOTE_A,4, NOTE_A,4, NOTE_G,8
	DT	NOTE_F,4, NOTE_F,4, NOTE_E,4, NOTE_E,4
	DT	NOTE_D,4, NOTE_D,4, NOTE_C,8
	DT	REST,10, END_OF_TUNE

Main	MOVLW	0x07
	MOVWF	CMCON
	BANKSEL	TRISB
	BCF	TRISB,3			; CCP1 output
	BANKSEL	T2CON
	MOVLW	B'00000110'		; TMR2 on, prescale 16
	MOVWF	T2CON

Restart	CLRF	NoteIndex
Play	CALL	Melody
	MOVWF	NotePeriod
	INCF	NoteIndex,F
	XORLW	END_OF_TUNE
	BTFSC	STATUS,Z
	GOTO	Restart
	MOVF	NotePeriod,F
	BTFSC	STATUS,Z
	GOTO	Silence
	MOVF	NotePeriod,W
	BANKSEL	PR2
	MOVWF	PR2
	BANKSEL	CCPR1L
	BCF	STATUS,C
	RRF	NotePeriod,W		; half the period: a square wave
	MOVWF	CCPR1L
	MOVLW	B'00001100'
	MOVWF	CCP1CON
	GOTO	Length
Silence	CLRF	CCP1CON
Length	CALL	Melody
	INCF	NoteIndex,F
	MOVWF	DurationOuter
	CALL	Wait50ms
	CLRF	CCP1CON			; a short gap between notes
	GOTO	Play

Wait50ms
	MOVLW	.65
	MOVWF	DurationInner
W1	DECFSZ	DurationInner,F
	GOTO	W1
	DECFSZ	DurationOuter,F
	GOTO	Wait50ms
	RETURN

	END
