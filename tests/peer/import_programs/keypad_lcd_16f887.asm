;==========================================================================
;  4x4 keypad on PORTB (rows RB0..RB3 out, columns RB4..RB7 in with
;  pull-ups), the key's character shown on eight LEDs on PORTD and sent
;  over the USART.  Written for the 44-pin demo board, PIC16F887.
;
;  Assemble with USE_SERIAL defined to send the keys at 9600 baud.
;==========================================================================
	LIST	P=16F887, R=DEC
	#INCLUDE <P16F887.INC>
	ERRORLEVEL -302, -306

	__CONFIG _CONFIG1, _DEBUG_OFF & _LVP_OFF & _FCMEN_OFF & _IESO_OFF & _BOR_OFF & _CPD_OFF & _CP_OFF & _MCLRE_ON & _PWRTE_ON & _WDT_OFF & _INTRC_OSC_NOCLKOUT
	__CONFIG _CONFIG2, _WRT_OFF & _BOR40V

#define USE_SERIAL
CLOCK_MHZ	EQU	8

	IF CLOCK_MHZ == 8
OSCCON_VALUE	EQU	B'01110001'
BAUD_9600	EQU	51		; BRGH = 1
	ELSE
OSCCON_VALUE	EQU	B'01100001'
BAUD_9600	EQU	25
	ENDIF

	CBLOCK	0x20
	KeyCode
	RowMask
	ColumnBits
	ScanRow
	LastKey
	DebounceCount
	DelayCounterLowByte, DelayCounterHighByte
	ENDC

NO_KEY	EQU	0xFF

; select bank 0 from anywhere
BANK0	MACRO
	BCF	STATUS,RP0
	BCF	STATUS,RP1
	ENDM

; move a literal to a file register
MOVLF	MACRO	literal, file
	MOVLW	literal
	MOVWF	file
	ENDM

; wait while a bit is set, up to 256 tries
WAITSET	MACRO	file, bit
	LOCAL	again, done
	CLRF	DebounceCount
again	BTFSS	file, bit
	GOTO	done
	DECFSZ	DebounceCount, F
	GOTO	again
done
	ENDM

; a delay of n ms at CLOCK_MHZ, nested loops
DELAY_MS MACRO	n
	LOCAL	outer, inner
	MOVLF	n, DelayCounterHighByte
outer	MOVLF	(CLOCK_MHZ * 250) / 10, DelayCounterLowByte
inner	NOP
	NOP
	NOP
	DECFSZ	DelayCounterLowByte, F
	GOTO	inner
	DECFSZ	DelayCounterHighByte, F
	GOTO	outer
	ENDM

	ORG	0x0000
	PAGESEL	Main
	GOTO	Main
	ORG	0x0004
	RETFIE

;--------------------------------------------------------------------------
; key number (0..15) in W to its character
KeyCharacter:
	ANDLW	0x0F
	ADDWF	PCL, F
	DT	"123A456B789C*0#D"

;--------------------------------------------------------------------------
Main:
	BANKSEL	OSCCON
	MOVLF	OSCCON_VALUE, OSCCON
	MOVLF	B'11110000', TRISB	; rows out, columns in
	CLRF	TRISD
	BCF	OPTION_REG, NOT_RBPU
	BANKSEL	ANSEL
	CLRF	ANSEL
	CLRF	ANSELH
	BANKSEL	WPUB
	MOVLF	0xF0, WPUB
	IFDEF	USE_SERIAL
	BANKSEL	SPBRG
	MOVLF	BAUD_9600, SPBRG
	MOVLF	B'00100100', TXSTA
	BANKSEL	RCSTA
	BSF	RCSTA, SPEN
	ENDIF
	BANK0
	CLRF	PORTD
	MOVLF	NO_KEY, LastKey

ScanLoop:
	PAGESEL	ScanKeypad
	CALL	ScanKeypad
	PAGESEL	ScanLoop
	MOVWF	KeyCode
	XORWF	LastKey, W
	BTFSC	STATUS, Z		; same as before: nothing new
	GOTO	ScanLoop
	MOVF	KeyCode, W
	MOVWF	LastKey
	XORLW	NO_KEY
	BTFSC	STATUS, Z
	GOTO	ScanLoop
	MOVF	KeyCode, W
	CALL	KeyCharacter
	MOVWF	PORTD
	IFDEF	USE_SERIAL
	CALL	SendByte
	ENDIF
	DELAY_MS 20
	GOTO	ScanLoop

	IFDEF	USE_SERIAL
SendByte:
	WAITSET	PIR1, TXIF		; TXIF set means TXREG is free
	MOVWF	TXREG
	RETURN
	ENDIF

;--------------------------------------------------------------------------
; in the second page: scan the keypad, the key number or NO_KEY in W
	ORG	0x0800
ScanKeypad:
	CLRF	ScanRow
	MOVLF	B'11111110', RowMask
NextRow:
	MOVF	RowMask, W
	MOVWF	PORTB
	NOP
	NOP
	SWAPF	PORTB, W		; columns into the low nibble
	ANDLW	0x0F
	MOVWF	ColumnBits
	XORLW	0x0F
	BTFSS	STATUS, Z
	GOTO	FoundColumn
	INCF	ScanRow, F
	BSF	STATUS, C
	RLF	RowMask, F
	BTFSC	ScanRow, 2		; four rows done
	RETLW	NO_KEY
	GOTO	NextRow
FoundColumn:
	; key = row * 4 + column
	RLF	ScanRow, F
	RLF	ScanRow, W
	ANDLW	B'00001100'
	MOVWF	KeyCode
	BTFSS	ColumnBits, 0
	GOTO	Column0
	BTFSS	ColumnBits, 1
	GOTO	Column1
	BTFSS	ColumnBits, 2
	GOTO	Column2
	MOVLW	3
	GOTO	AddColumn
Column2	MOVLW	2
	GOTO	AddColumn
Column1	MOVLW	1
	GOTO	AddColumn
Column0	MOVLW	0
AddColumn
	ADDWF	KeyCode, W
	RETURN

	END
