;=====================================================================
; Four-page menu system for a 16F887 front panel.
; A rotary-encoder-free three key interface (RB0 up, RB1 down, RB2
; select) walks a menu whose handlers live in all four program memory
; pages; every far call goes through pagesel.  Menu text comes from a
; table placed on a 256-word boundary with PCLATH set from HIGH.
;=====================================================================
	list	p=16f887
	#include <p16f887.inc>
	errorlevel -302, -306

	__CONFIG _CONFIG1, _INTRC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_ON & _MCLRE_ON & _CP_OFF & _CPD_OFF & _BOR_OFF & _IESO_OFF & _FCMEN_OFF & _LVP_OFF
	__CONFIG _CONFIG2, _BOR40V & _WRT_OFF

MENU_ITEMS	equ	4
KEY_UP		equ	0
KEY_DOWN	equ	1
KEY_SELECT	equ	2

	cblock	0x20
	menu_position
	keys_now
	keys_before
	keys_new
	text_index
	text_char
	result_value
	loop_a, loop_b
	endc

;---------------------------------------------------------------------
	org	0x0000
	pagesel	start
	goto	start

	org	0x0004
	retfie

start:
	banksel	ANSEL
	clrf	ANSEL
	clrf	ANSELH
	banksel	TRISD
	clrf	TRISD
	movlw	0xFF
	movwf	TRISB
	banksel	PORTD
	clrf	menu_position
	clrf	keys_before

main_loop:
	call	read_keys
	btfsc	keys_new,KEY_UP
	call	menu_up
	btfsc	keys_new,KEY_DOWN
	call	menu_down
	btfss	keys_new,KEY_SELECT
	goto	main_loop
	call	run_item
	goto	main_loop

read_keys:
	comf	PORTB,w
	andlw	b'00000111'
	movwf	keys_now
	xorwf	keys_before,w
	andwf	keys_now,w
	movwf	keys_new
	movf	keys_now,w
	movwf	keys_before
	return

menu_up:
	incf	menu_position,f
	movlw	MENU_ITEMS
	xorwf	menu_position,w
	btfsc	STATUS,Z
	clrf	menu_position
	goto	show_item

menu_down:
	movf	menu_position,f
	btfsc	STATUS,Z
	goto	wrap_down
	decf	menu_position,f
	goto	show_item
wrap_down:
	movlw	MENU_ITEMS - 1
	movwf	menu_position
show_item:
	; first character of the item's name on PORTD, as a sign of life
	movf	menu_position,w
	movwf	text_index
	bcf	STATUS,C
	rlf	text_index,f
	rlf	text_index,f
	rlf	text_index,f		; eight characters an item
	pagesel	menu_text
	call	menu_text
	pagesel	$
	movwf	PORTD
	return

; run the handler of the current item, each in a page of its own
run_item:
	movf	menu_position,w
	addwf	PCL,f
	goto	item_0
	goto	item_1
	goto	item_2
	goto	item_3
item_0:
	pagesel	count_handler
	call	count_handler
	pagesel	$
	return
item_1:
	pagesel	blink_handler
	call	blink_handler
	pagesel	$
	return
item_2:
	pagesel	shift_handler
	call	shift_handler
	pagesel	$
	return
item_3:
	clrf	PORTD
	return

;---------------------------------------------------------------------
	org	0x0700
menu_text:
	movlw	HIGH menu_text_table
	movwf	PCLATH
	movf	text_index,w
	addlw	LOW menu_text_table
	btfsc	STATUS,C
	incf	PCLATH,f
	movwf	PCL
menu_text_table:
	dt	"COUNT   "
	dt	"BLINK   "
	dt	"SHIFT   "
	dt	"CLEAR   "

;---------------------------------------------------------------------
	org	0x0800
count_handler:
	clrf	result_value
count_more:
	incf	result_value,f
	movf	result_value,w
	movwf	PORTD
	pagesel	short_wait
	call	short_wait
	pagesel	count_more
	movf	result_value,w
	xorlw	.100
	btfss	STATUS,Z
	goto	count_more
	return

;---------------------------------------------------------------------
	org	0x1000
blink_handler:
	movlw	.10
	movwf	result_value
blink_more:
	comf	PORTD,f
	pagesel	short_wait
	call	short_wait
	pagesel	blink_more
	decfsz	result_value,f
	goto	blink_more
	return

;---------------------------------------------------------------------
	org	0x1800
shift_handler:
	movlw	1
	movwf	PORTD
shift_more:
	pagesel	short_wait
	call	short_wait
	pagesel	shift_more
	bcf	STATUS,C
	rlf	PORTD,f
	btfss	STATUS,C
	goto	shift_more
	return

short_wait:
	movlw	.50
	movwf	loop_b
sw_outer:
	clrf	loop_a
sw_inner:
	decfsz	loop_a,f
	goto	sw_inner
	decfsz	loop_b,f
	goto	sw_outer
	return

	end
