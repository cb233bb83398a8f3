;**********************************************************
; Lauflicht mit Geschwindigkeitswahl
; PIC16F84A, 4 MHz Quarz
; Taster an RA0 schaltet die Geschwindigkeit um (langsam/schnell)
;**********************************************************
	LIST	P=16F84A
	INCLUDE	"P16F84A.INC"

	__CONFIG	_XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF

; Variablen
ZÄHLER1	EQU	0x0C	; Zähler für die Warteschleife
ZÄHLER2	EQU	0x0D
Muster	EQU	0x0E	; das Lichtmuster
Tempo	EQU	0x0F	; äußere Schleife

	ORG	0
Anfang
	BSF	STATUS,RP0
	CLRF	TRISB		; PORTB alles Ausgänge
	BCF	STATUS,RP0
	MOVLW	B'00000001'
	MOVWF	Muster
	MOVLW	D'200'
	MOVWF	Tempo

Schleife
	MOVF	Muster,W
	MOVWF	PORTB
	CALL	Warten
	BCF	STATUS,C
	RLF	Muster,F
	BTFSC	STATUS,C	; oben hinausgeschoben?
	BSF	Muster,0	; dann unten wieder hinein
	BTFSC	PORTA,0		; Taster gedrückt?
	GOTO	Schleife
	MOVLW	D'200' ^ D'50'	; Tempo umschalten: 200 <-> 50
	XORWF	Tempo,F
	BTFSS	PORTA,0
	GOTO	$-1		; warten bis losgelassen
	GOTO	Schleife

; Tempo x 1 ms
Warten
	MOVF	Tempo,W
	MOVWF	ZÄHLER2
Während
	MOVLW	D'249'
	MOVWF	ZÄHLER1
Innen
NOP
	DECFSZ	ZÄHLER1,F
	GOTO	Innen
	DECFSZ	ZÄHLER2,F
	GOTO	Während
RETURN

	END
