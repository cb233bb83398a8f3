; MORSE.ASM -- callsign beacon.  Keys a transmitter through RB0 and a
; side-tone on RB1, sending the message below at about 12 words per
; minute, then pauses half a minute and starts over.
; Written in the style of the old books: destinations as 0 and 1 (or
; left out), octal and ASCII constants.
;
; PIC16F84A, 4 MHz
	LIST	P=16F84A, R=DEC
	INCLUDE	"P16F84A.INC"
	__CONFIG	_XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

KEY	EQU	0		; RB0 keys the transmitter
TONE	EQU	1		; RB1 side-tone
W_REG	EQU	0		; destinations, as the books name them
F_REG	EQU	1

PATT	EQU	O'14'		; 0x0C: the Morse pattern being sent
LEN	EQU	O'15'		; symbols left in it
INDEX	EQU	O'16'		; position in the message
DLY1	EQU	O'17'
DLY2	EQU	O'20'
DLY3	EQU	O'21'
TONECNT	EQU	O'22'

	ORG	0
	GOTO	INIT

; message characters, a zero at the end
MSG	ADDWF	PCL,1
	DT	A'V', A'V', A'V', A' ', A'D', A'E', A' '
	DT	"PA3XYZ", 0

; the Morse pattern of a character: bits from the left, 1 = dah, and
; the length in the low three bits
PATTERN	ADDWF	PCL,1
	RETLW	B'01000010'	; A .-
	RETLW	B'10000100'	; B -...
	RETLW	B'10100100'	; C -.-.
	RETLW	B'10000011'	; D -..
	RETLW	B'00000001'	; E .
	RETLW	B'00100100'	; F ..-.
	RETLW	B'11000011'	; G --.
	RETLW	B'00000100'	; H ....
	RETLW	B'00000010'	; I ..
	RETLW	B'01110100'	; J .---
	RETLW	B'10100011'	; K -.-
	RETLW	B'01000100'	; L .-..
	RETLW	B'11000010'	; M --
	RETLW	B'10000010'	; N -.
	RETLW	B'11100011'	; O ---
	RETLW	B'01100100'	; P .--.
	RETLW	B'11010100'	; Q --.-
	RETLW	B'01000011'	; R .-.
	RETLW	B'00000011'	; S ...
	RETLW	B'10000001'	; T -
	RETLW	B'00100011'	; U ..-
	RETLW	B'00010100'	; V ...-
	RETLW	B'01100011'	; W .--
	RETLW	B'10010100'	; X -..-
	RETLW	B'10110100'	; Y -.--
	RETLW	B'11000100'	; Z --..

DIGIT	ADDWF	PCL,1		; 0..9: five symbols each
	RETLW	B'11111101'
	RETLW	B'01111101'
	RETLW	B'00111101'
	RETLW	B'00011101'
	RETLW	B'00001101'
	RETLW	B'00000101'
	RETLW	B'10000101'
	RETLW	B'11000101'
	RETLW	B'11100101'
	RETLW	B'11110101'

INIT	BSF	STATUS,RP0
	MOVLW	B'11111100'
	MOVWF	TRISB
	BCF	STATUS,RP0
	CLRF	PORTB

AGAIN	CLRF	INDEX
NEXT	MOVF	INDEX,W_REG
	CALL	MSG
	IORLW	0
	BTFSC	STATUS,Z
	GOTO	DONE
	INCF	INDEX		; destination left out: the register
	CALL	SEND_CHAR
	GOTO	NEXT
DONE	MOVLW	30
	CALL	SECONDS
	GOTO	AGAIN

; send the ASCII character in W
SEND_CHAR
	MOVWF	PATT
	XORLW	A' '
	BTFSC	STATUS,Z
	GOTO	WORD_GAP
	MOVLW	A'A'
	SUBWF	PATT,0		; letter or digit?
	BTFSS	STATUS,C
	GOTO	IS_DIGIT
	CALL	PATTERN
	GOTO	HAVE_PATTERN
IS_DIGIT
	MOVLW	A'0'
	SUBWF	PATT,0
	CALL	DIGIT
HAVE_PATTERN
	MOVWF	PATT
	ANDLW	7
	MOVWF	LEN
SYMBOL	RLF	PATT,F_REG	; the next symbol into carry
	BTFSC	STATUS,C
	GOTO	DAH
	MOVLW	1		; dit: one unit of tone
	GOTO	KEY_DOWN
DAH	MOVLW	3
KEY_DOWN
	BSF	PORTB,KEY
	CALL	TONE_UNITS
	BCF	PORTB,KEY
	MOVLW	1		; the gap inside a character
	CALL	UNITS
	DECFSZ	LEN,1
	GOTO	SYMBOL
	MOVLW	2		; with the gap above, three units
	CALL	UNITS
	RETURN
WORD_GAP
	MOVLW	7
	CALL	UNITS
	RETURN

; W units of 100 ms with the side-tone running
TONE_UNITS
	MOVWF	DLY3
TU_1	MOVLW	200
	MOVWF	TONECNT
TU_2	MOVLW	1<<TONE
	XORWF	PORTB		; toggle the tone pin
	MOVLW	165
	MOVWF	DLY1
TU_3	DECFSZ	DLY1
	GOTO	TU_3
	DECFSZ	TONECNT,1
	GOTO	TU_2
	DECFSZ	DLY3,1
	GOTO	TU_1
	BCF	PORTB,TONE
	RETURN

; W units of 100 ms of silence
UNITS	MOVWF	DLY3
U_1	MOVLW	130
	MOVWF	DLY2
U_2	CLRF	DLY1
U_3	DECFSZ	DLY1,1
	GOTO	U_3
	DECFSZ	DLY2,1
	GOTO	U_2
	DECFSZ	DLY3,1
	GOTO	U_1
	RETURN

; W seconds
SECONDS	MOVWF	TONECNT
S_1	MOVLW	10
	CALL	UNITS
	DECFSZ	TONECNT,1
	GOTO	S_1
	RETURN

	END
