;***************************************************************************
;  HD44780 LCD in 4-bit mode on PORTD, "Hello" and a running counter
;
;  RD4..RD7 = DB4..DB7, RD2 = RS, RD3 = E, R/W tied to ground
;  PIC16F877A, 20 MHz crystal
;***************************************************************************
        list    p=16f877a
        #include <p16f877a.inc>
        errorlevel -302, -305

        __CONFIG _HS_OSC & _WDT_OFF & _PWRTE_ON & _BODEN_ON & _LVP_OFF & _CPD_OFF & _WRT_OFF & _DEBUG_OFF & _CP_OFF

#define LCD_PORT        PORTD
#define LCD_TRIS        TRISD
#define LCD_RS          PORTD,2
#define LCD_E           PORTD,3

LINE1   equ     0x80            ; DDRAM address of the first line
LINE2   equ     0xC0

        cblock  0x20
            lcd_temp
            lcd_char
            msg_index
            delay_count:2
            counter
            digit_hundreds, digit_tens, digit_ones
        endc

; a pulse on E latches the nibble on the data lines
pulse_e macro
        bsf     LCD_E
        nop
        nop
        bcf     LCD_E
        endm

; wait about N x 100 us at 20 MHz
wait_us100 macro n
        local   again
        movlw   n
        movwf   delay_count
again   movlw   .166
        movwf   delay_count+1
        decfsz  delay_count+1,f
        goto    $-1
        decfsz  delay_count,f
        goto    again
        endm

; send a command byte
lcd_command macro cmd
        movlw   cmd
        call    lcd_send_cmd
        endm

        org     0x0000
        nop                     ; for the debugger
        pagesel main
        goto    main

        org     0x0004
        retfie

;---------------------------------------------------------------------------
; message table: one character per call, 0 ends it
message
        addwf   PCL,f
        dt      "Hello, world!",0
message_count
        addwf   PCL,f
        dt      "Count: ",0

main
        banksel LCD_TRIS
        clrf    LCD_TRIS
        movlw   0x06            ; all of PORTA and PORTE digital
        movwf   ADCON1
        banksel LCD_PORT
        clrf    LCD_PORT
        clrf    counter

        call    lcd_init

        lcd_command LINE1
        clrf    msg_index
show_hello
        movf    msg_index,w
        call    message
        iorlw   0
        btfsc   STATUS,Z
        goto    hello_done
        call    lcd_send_char
        incf    msg_index,f
        goto    show_hello
hello_done

forever
        lcd_command LINE2
        clrf    msg_index
show_count
        movf    msg_index,w
        call    message_count
        iorlw   0
        btfsc   STATUS,Z
        goto    count_label_done
        call    lcd_send_char
        incf    msg_index,f
        goto    show_count
count_label_done
        movf    counter,w
        call    to_decimal
        movf    digit_hundreds,w
        addlw   '0'
        call    lcd_send_char
        movf    digit_tens,w
        addlw   '0'
        call    lcd_send_char
        movf    digit_ones,w
        addlw   '0'
        call    lcd_send_char
        incf    counter,f
        wait_us100 .250
        wait_us100 .250
        goto    forever

;---------------------------------------------------------------------------
; the value in W as three decimal digits
to_decimal
        clrf    digit_hundreds
        clrf    digit_tens
        movwf   digit_ones
hundreds
        movlw   .100
        subwf   digit_ones,w
        btfss   STATUS,C
        goto    tens
        movwf   digit_ones
        incf    digit_hundreds,f
        goto    hundreds
tens    movlw   .10
        subwf   digit_ones,w
        btfss   STATUS,C
        return
        movwf   digit_ones
        incf    digit_tens,f
        goto    tens

;---------------------------------------------------------------------------
lcd_init
        wait_us100 .200         ; 20 ms after power up
        movlw   0x30
        call    lcd_nibble
        wait_us100 .50
        movlw   0x30
        call    lcd_nibble
        wait_us100 .2
        movlw   0x30
        call    lcd_nibble
        movlw   0x20            ; 4-bit interface
        call    lcd_nibble
        lcd_command 0x28        ; two lines, 5x7 font
        lcd_command 0x0C        ; display on, no cursor
        lcd_command 0x06        ; increment, no shift
        lcd_command 0x01        ; clear
        wait_us100 .20
        return

lcd_send_cmd
        bcf     LCD_RS
        goto    lcd_send
lcd_send_char
        bsf     LCD_RS
lcd_send
        movwf   lcd_char
        call    lcd_nibble      ; high nibble first
        swapf   lcd_char,w
        call    lcd_nibble
        wait_us100 .1
        return

; the high nibble of W onto RD4..RD7, keeping RS
lcd_nibble
        andlw   0xF0
        movwf   lcd_temp
        movf    LCD_PORT,w
        andlw   0x0F
        iorwf   lcd_temp,w
        movwf   LCD_PORT
        pulse_e
        return

        end
