; Low Pin Count board style demo: the potentiometer on RA0/AN0 sets how
; fast the four LEDs on RC0..RC3 rotate.  PIC16F690, 4 MHz internal.

#include <p16F690.inc>
     __config (_INTRC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_OFF & _MCLRE_OFF & _CP_OFF & _BOR_OFF & _IESO_OFF & _FCMEN_OFF)

     cblock 0x20
Delay1                   ; inner delay loop
Delay2                   ; outer delay loop
Display                  ; the LED pattern
     endc

     org 0
Start:
     bsf       STATUS,RP0     ; select Register Page 1
     movlw     0xFF
     movwf     TRISA          ; PORTA all inputs
     clrf      TRISC          ; PORTC all outputs
     movlw     0x10           ; A/D clock Fosc/8
     movwf     ADCON1
     bcf       STATUS,RP0     ; back to page 0
     bsf       STATUS,RP1     ; page 2
     movlw     0x01
     movwf     ANSEL          ; only AN0 analog
     clrf      ANSELH
     bcf       STATUS,RP1     ; page 0
     movlw     0x01
     movwf     ADCON0         ; left justified, AN0, ADC on
     movlw     0x08
     movwf     Display

MainLoop:
     movf      Display,w
     movwf     PORTC
     nop                      ; acquisition time
     nop
     nop
     nop
     nop
     bsf       ADCON0,GO      ; start a conversion
     btfss     ADCON0,GO      ; done already?
     goto      $-1
     movf      ADRESH,w
     addlw     1              ; never zero
     movwf     Delay2

DelayLoop:
     decfsz    Delay1,f
     goto      DelayLoop
     decfsz    Delay2,f
     goto      DelayLoop

Rotate:
     bcf       STATUS,C
     rrf       Display,f
     btfsc     STATUS,C       ; the bit that fell out
     bsf       Display,3      ; comes back in at the top
     goto      MainLoop

     end
