; Scrolling message sender.  Text packed two 7-bit characters per
; program word with DA is read back through the flash program memory
; registers and sent out of the USART, one message after the other.
; PIC16F886 with a 20 MHz crystal.

	processor 16f886
	#include <p16f886.inc>
	errorlevel -302

	__config _CONFIG1, _HS_OSC & _WDT_OFF & _PWRTE_ON & _MCLRE_ON & _CP_OFF & _CPD_OFF & _BOR_ON & _IESO_OFF & _FCMEN_OFF & _LVP_OFF
	__config _CONFIG2, _BOR40V & _WRT_OFF

	cblock 0x20
	  pointer_high
	  pointer_low
	  char_pair_high
	  char_pair_low
	  wait_a, wait_b, wait_c
	endc

	org 0x0000
	goto start
	org 0x0004
	retfie

; messages: two characters in each word, a 0 ends a message
greeting:
	da "Welcome to the message board", 0x0D0A, 0
second_message:
	da "Line two says hello", 0
messages_end:

start:
	banksel SPBRG
	movlw .129			; 9600 baud at 20 MHz, BRGH = 1
	movwf SPBRG
	movlw b'00100100'
	movwf TXSTA
	banksel RCSTA
	bsf RCSTA, SPEN

again:
	movlw high greeting
	movwf pointer_high
	movlw low greeting
	movwf pointer_low
	call send_message
	call pause
	movlw high second_message
	movwf pointer_high
	movlw low second_message
	movwf pointer_low
	call send_message
	call pause
	goto again

; send the packed text at pointer_high:pointer_low until a zero
send_message:
	call read_word
	; the high seven bits: bits 13..7 of the word
	rlf char_pair_low, w
	rlf char_pair_high, w
	andlw 0x7F
	btfsc STATUS, Z
	return
	call send
	movf char_pair_low, w
	andlw 0x7F
	btfsc STATUS, Z
	return
	call send
	incf pointer_low, f
	btfsc STATUS, Z
	incf pointer_high, f
	goto send_message

read_word:
	movf pointer_high, w
	banksel EEADRH
	movwf EEADRH
	banksel pointer_low
	movf pointer_low, w
	banksel EEADR
	movwf EEADR
	banksel EECON1
	bsf EECON1, EEPGD
	bsf EECON1, RD
	nop
	nop
	banksel EEDATH
	movf EEDATH, w
	banksel char_pair_high
	movwf char_pair_high
	banksel EEDAT
	movf EEDAT, w
	banksel char_pair_low
	movwf char_pair_low
	return

send:
	btfss PIR1, TXIF
	goto send
	movwf TXREG
	return

pause:
	movlw .50
	movwf wait_c
pause_1:
	movlw .200
	movwf wait_b
pause_2:
	movlw .250
	movwf wait_a
pause_3:
	decfsz wait_a, f
	goto pause_3
	decfsz wait_b, f
	goto pause_2
	decfsz wait_c, f
	goto pause_1
	return

	end
