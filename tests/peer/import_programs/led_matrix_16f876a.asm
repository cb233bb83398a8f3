; 8x8 LED matrix, one column at a time: columns on PORTB (through a
; ULN2803), rows on PORTC.  The characters are built at assembly time
; with while loops and #v() names; the font lives in a dw table.
; PIC16F876A at 4 MHz.

	list	p=16f876a
	#include <p16f876a.inc>
	errorlevel	-302

	__CONFIG _CONFIG, _XT_OSC & _WDT_OFF & _PWRTE_ON & _BOREN_OFF & _LVP_OFF & _CPD_OFF & _WRT_OFF & _CP_OFF
	__idlocs	0x0102

	constant COLUMNS = 8
FRAME_REPEAT	= .40
	variable	column_number

; COLUMN_0 .. COLUMN_7: the bit of PORTB that drives each column
column_number = 0
	while column_number < COLUMNS
COLUMN_#v(column_number)	equ	1 << column_number
column_number += 1
	endw

	cblock	0x20
	column_index
	frame_count
	glyph_offset
	hold_a, hold_b
	endc

	org	0
	goto	start
	org	4
	retfie

; the column mask for the column in W, built from the COLUMN_n names
column_mask:
	addwf	PCL, f
column_number set 0
	while column_number < COLUMNS
	retlw	COLUMN_#v(column_number)
column_number set column_number + 1
	endw

; eight rows of two glyphs, a heart and a smiling face
glyphs:
	addwf	PCL, f
	dt	b'00110110', b'01111111', b'01111111', b'01111111'
	dt	b'00111110', b'00011100', b'00001000', b'00000000'
	dt	b'00111100', b'01000010', b'10100101', b'10000001'
	dt	b'10100101', b'10011001', b'01000010', b'00111100'

start:
	banksel	TRISB
	clrf	TRISB
	clrf	TRISC
	banksel	PORTB
	clrf	glyph_offset

show_glyph:
	movlw	FRAME_REPEAT
	movwf	frame_count
frame:
	clrf	column_index
next_column:
	clrf	PORTB			; blank while the rows change
	movf	column_index, w
	addwf	glyph_offset, w
	call	glyphs
	movwf	PORTC
	movf	column_index, w
	call	column_mask
	movwf	PORTB
	call	hold
	incf	column_index, f
	movlw	COLUMNS
	xorwf	column_index, w
	btfss	STATUS, Z
	goto	next_column
	decfsz	frame_count, f
	goto	frame
	movlw	COLUMNS
	xorwf	glyph_offset, f		; the other glyph
	goto	show_glyph

hold:
	movlw	2
	movwf	hold_b
hold_1:	clrf	hold_a
hold_2:	decfsz	hold_a, f
	goto	hold_2
	decfsz	hold_b, f
	goto	hold_1
	return

; a copyright notice in the last words of the first page
	org	0x7F0
	data	"(c)2009"
	dw	0x3FFF
	db	0x20, 0x09
	fill	0x3FFF, 3

	end
