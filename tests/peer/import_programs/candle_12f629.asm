;------------------------------------------------------------------
; candle_12f629.asm - LED candle flicker
;
; A 16-bit Galois LFSR gives a pseudo-random brightness for the LED
; on GP2, which is dimmed by software PWM (64 steps).  The brightness
; changes every few PWM frames.
;
; Device: PIC12F629, internal 4 MHz oscillator
;------------------------------------------------------------------
        processor 12F629
        #include <p12f629.inc>

        config FOSC = INTRCIO, WDTE = OFF, PWRTE = ON, MCLRE = OFF
        config BOREN = OFF, CP = OFF, CPD = OFF

#define LED     GPIO,2

LFSR_TAPS       equ     0xB4            ; x^16 + x^14 + x^13 + x^11 + 1
PWM_STEPS       equ     .64
FRAMES          equ     .3

        cblock  0x20
        lfsr_lo
        lfsr_hi
        level
        pwm_count
        frame_count
        endc

        org     0x000
        goto    init

        org     0x004
        retfie

init:
        bsf     STATUS,RP0
        call    0x3FF
        movwf   OSCCAL
        bcf     TRISIO,2
        bcf     STATUS,RP0
        movlw   0x07
        movwf   CMCON
        movlw   0xAC                    ; any seed but zero
        movwf   lfsr_lo
        movlw   0xE1
        movwf   lfsr_hi

new_level:
        call    random_step
        movf    lfsr_lo,w
        andlw   PWM_STEPS - 1
        iorlw   0x20                    ; never darker than half
        andlw   PWM_STEPS - 1
        movwf   level
        movlw   FRAMES
        movwf   frame_count

frame:
        clrf    pwm_count
pwm_step:
        movf    level,w
        subwf   pwm_count,w             ; pwm_count - level
        btfss   STATUS,C
        bsf     LED                     ; below the level: on
        btfsc   STATUS,C
        bcf     LED
        incf    pwm_count,f
        movlw   PWM_STEPS
        xorwf   pwm_count,w
        btfss   STATUS,Z
        goto    pwm_step
        decfsz  frame_count,f
        goto    frame
        goto    new_level

; one step of the LFSR: shift right, and XOR the taps if a 1 fell out
random_step:
        bcf     STATUS,C
        rrf     lfsr_hi,f
        rrf     lfsr_lo,f
        btfss   STATUS,C
        return
        movlw   LFSR_TAPS
        xorwf   lfsr_hi,f
        return

        end
