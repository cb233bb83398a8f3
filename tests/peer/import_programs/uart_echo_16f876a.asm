; Serial echo with a receive interrupt and a ring buffer.
; 9600 baud at 4 MHz, PIC16F876A.  Every received byte is sent back,
; upper-cased when it is a lower-case letter.

	LIST P=16F876A
	#INCLUDE <P16F876A.INC>
	ERRORLEVEL -302

	__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _BOREN_OFF & _LVP_OFF & _CP_OFF

BUFFER_SIZE	EQU	.16

; context save area in the shared RAM at 0x70..0x7F
W_TEMP		EQU	0x70
STATUS_TEMP	EQU	0x71
PCLATH_TEMP	EQU	0x72
FSR_TEMP	EQU	0x73

	CBLOCK	0x20
	RingBuffer:BUFFER_SIZE
	HeadIndex
	TailIndex
	Received
	ENDC

	ORG	0x000
	CLRF	PCLATH
	GOTO	Start

;------------------------------------------------------------------
	ORG	0x004
Interrupt:
	MOVWF	W_TEMP
	SWAPF	STATUS,W
	CLRF	STATUS			; bank 0 whatever was selected
	MOVWF	STATUS_TEMP
	MOVF	PCLATH,W
	MOVWF	PCLATH_TEMP
	CLRF	PCLATH
	MOVF	FSR,W
	MOVWF	FSR_TEMP

	BTFSS	PIR1,RCIF
	GOTO	IntDone
	BTFSC	RCSTA,OERR		; overrun: restart the receiver
	GOTO	Overrun
	MOVF	RCREG,W
	MOVWF	Received
	MOVF	HeadIndex,W
	ADDLW	RingBuffer
	MOVWF	FSR
	MOVF	Received,W
	MOVWF	INDF
	INCF	HeadIndex,F
	MOVLW	BUFFER_SIZE-1
	ANDWF	HeadIndex,F		; wrap around
	GOTO	IntDone
Overrun:
	BCF	RCSTA,CREN
	BSF	RCSTA,CREN

IntDone:
	MOVF	FSR_TEMP,W
	MOVWF	FSR
	MOVF	PCLATH_TEMP,W
	MOVWF	PCLATH
	SWAPF	STATUS_TEMP,W
	MOVWF	STATUS
	SWAPF	W_TEMP,F
	SWAPF	W_TEMP,W
	RETFIE

;------------------------------------------------------------------
Start:
	BSF	STATUS,RP0
	MOVLW	D'25'			; 9600 baud with BRGH = 1
	MOVWF	SPBRG
	MOVLW	B'00100100'		; TXEN, BRGH
	MOVWF	TXSTA
	BSF	PIE1,RCIE
	MOVLW	B'11000000'		; RC7/RX and RC6/TX for the USART
	MOVWF	TRISC
	BCF	STATUS,RP0
	MOVLW	B'10010000'		; SPEN, CREN
	MOVWF	RCSTA
	CLRF	HeadIndex
	CLRF	TailIndex
	BSF	INTCON,PEIE
	BSF	INTCON,GIE

MainLoop:
	MOVF	HeadIndex,W
	XORWF	TailIndex,W
	BTFSC	STATUS,Z		; nothing waiting
	GOTO	MainLoop
	MOVF	TailIndex,W
	ADDLW	RingBuffer
	MOVWF	FSR
	MOVF	INDF,W
	CALL	ToUpper
	CALL	SendByte
	INCF	TailIndex,F
	MOVLW	BUFFER_SIZE-1
	ANDWF	TailIndex,F
	GOTO	MainLoop

; 'a'..'z' become 'A'..'Z', everything else stays
ToUpper:
	MOVWF	Received
	MOVLW	'a'
	SUBWF	Received,W
	BTFSS	STATUS,C
	GOTO	NotLower
	MOVLW	'z'+1
	SUBWF	Received,W
	BTFSC	STATUS,C
	GOTO	NotLower
	MOVLW	'a'-'A'
	SUBWF	Received,F
NotLower:
	MOVF	Received,W
	RETURN

SendByte:
	BTFSS	PIR1,TXIF
	GOTO	SendByte
	MOVWF	TXREG
	RETURN

	END
