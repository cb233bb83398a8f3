;*************************************************************************
;  16-bit arithmetic library with a small self test.
;  add, subtract, 8x8 multiply, 16/8 divide, compare; results are shown
;  on PORTB and PORTD so that a simulator run can be checked by eye.
;  PIC16F877A
;*************************************************************************
        list    p=16f877a, r=dec
        include <p16f877a.inc>
        errorlevel -302

        __config _CONFIG, _XT_OSC & _WDT_OFF & _PWRTE_ON & _BODEN_OFF & _LVP_OFF & _CP_OFF

;--- test values, worked out by the assembler
OPERAND_A       equ     1234
OPERAND_B       equ     0x0456
PRODUCT_CHECK   equ     (OPERAND_A & 0xFF) * (OPERAND_B & 0xFF)
QUOTIENT_CHECK  equ     OPERAND_A / 7
REMAINDER_CHECK equ     OPERAND_A % 7
MASKED_VALUE    equ     (OPERAND_A | 0x8000) ^ 0x00FF
SHIFTED_LEFT    equ     OPERAND_B << 2
SHIFTED_RIGHT   equ     OPERAND_B >> 3
INVERTED_LOW    equ     ~OPERAND_A & 0xFF
NEGATIVE_VALUE  equ     -OPERAND_B
A_IS_BIGGER     equ     OPERAND_A > OPERAND_B
BOTH_NONZERO    equ     (OPERAND_A != 0) && (OPERAND_B != 0)
EITHER_ZERO     equ     (OPERAND_A == 0) || (OPERAND_B == 0)
ORDER_CHECK     equ     (OPERAND_A <= OPERAND_B) + 2 * (OPERAND_A >= OPERAND_B) + 4 * (OPERAND_A < 0x10000)
NOT_ZERO        equ     !0
PRECEDENCE      equ     2 + 3 * 4 - 10 / 2 << 1

;--- two names that differ only in case: the counter and its limit
counter         equ     0x40
COUNTER         equ     .8

        cblock  0x20
        accumulator_low, accumulator_high
        argument_low, argument_high
        multiplicand, multiplier
        product_result_low, product_result_high
        dividend_low, dividend_high, divisor
        quotient_result_low, quotient_result_high, remainder_result
        bit_loop_counter
        endc

        org     0x000
        goto    run_self_tests

        org     0x004
        retfie

run_self_tests:
        bsf     STATUS, RP0
        clrf    TRISB
        clrf    TRISD
        bcf     STATUS, RP0

        ; accumulator = A, argument = B, accumulator += argument
        movlw   low OPERAND_A
        movwf   accumulator_low
        movlw   high OPERAND_A
        movwf   accumulator_high
        movlw   LOW OPERAND_B
        movwf   argument_low
        movlw   HIGH OPERAND_B
        movwf   argument_high
        call    add_sixteen_bit_values
        movf    accumulator_low, w
        movwf   PORTB
        movf    accumulator_high, w
        movwf   PORTD

        call    subtract_sixteen_bit_values
        movf    accumulator_low, w
        xorlw   low OPERAND_A           ; back to where it started?
        movwf   PORTB

        movlw   OPERAND_A & 0xFF
        movwf   multiplicand
        movlw   OPERAND_B & 0xFF
        movwf   multiplier
        call    multiply_eight_by_eight
        movlw   low PRODUCT_CHECK
        xorwf   product_result_low, w
        movwf   PORTB
        movlw   high PRODUCT_CHECK
        xorwf   product_result_high, w
        movwf   PORTD

        movlw   low OPERAND_A
        movwf   dividend_low
        movlw   high OPERAND_A
        movwf   dividend_high
        movlw   7
        movwf   divisor
        call    divide_sixteen_by_eight
        movlw   low QUOTIENT_CHECK
        xorwf   quotient_result_low, w
        movwf   PORTB
        movlw   REMAINDER_CHECK
        xorwf   remainder_result, w
        movwf   PORTD

        ; the constants once more, so that each is in the program
        movlw   low MASKED_VALUE
        movlw   high MASKED_VALUE
        movlw   low SHIFTED_LEFT
        movlw   high SHIFTED_LEFT
        movlw   SHIFTED_RIGHT
        movlw   INVERTED_LOW
        movlw   low NEGATIVE_VALUE
        movlw   A_IS_BIGGER
        movlw   BOTH_NONZERO
        movlw   EITHER_ZERO
        movlw   ORDER_CHECK
        movlw   NOT_ZERO
        movlw   PRECEDENCE
        movlw   (3 + 4) * (5 - 2)
        movlw   0x0F & ~0x05 | 0x30

        movlw   COUNTER
        movwf   counter
count_down:
        decfsz  counter, f
        goto    $-1
        goto    $

;-------------------------------------------------------------------------
; accumulator += argument
add_sixteen_bit_values:
        movf    argument_low, w
        addwf   accumulator_low, f
        btfsc   STATUS, C
        incf    accumulator_high, f
        movf    argument_high, w
        addwf   accumulator_high, f
        return

; accumulator -= argument
subtract_sixteen_bit_values:
        movf    argument_low, w
        subwf   accumulator_low, f
        btfss   STATUS, C
        decf    accumulator_high, f
        movf    argument_high, w
        subwf   accumulator_high, f
        return

; product = multiplicand * multiplier, shift and add
multiply_eight_by_eight:
        clrf    product_result_low
        clrf    product_result_high
        movlw   8
        movwf   bit_loop_counter
        movf    multiplicand, w
multiply_next_bit:
        rrf     multiplier, f
        btfsc   STATUS, C
        addwf   product_result_high, f
        rrf     product_result_high, f
        rrf     product_result_low, f
        decfsz  bit_loop_counter, f
        goto    multiply_next_bit
        return

; quotient = dividend / divisor, remainder = dividend % divisor
divide_sixteen_by_eight:
        clrf    quotient_result_low
        clrf    quotient_result_high
        clrf    remainder_result
        movlw   16
        movwf   bit_loop_counter
divide_next_bit:
        bcf     STATUS, C
        rlf     dividend_low, f
        rlf     dividend_high, f
        rlf     remainder_result, f
        rlf     quotient_result_low, f
        rlf     quotient_result_high, f
        movf    divisor, w
        subwf   remainder_result, w
        btfss   STATUS, C
        goto    divide_no_subtract
        movwf   remainder_result
        bsf     quotient_result_low, 0
divide_no_subtract:
        decfsz  bit_loop_counter, f
        goto    divide_next_bit
        return

        end
