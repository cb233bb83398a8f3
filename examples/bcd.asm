// bcd.asm: binary to decimal digits by repeated subtraction
// F3 (243) gives HUNDREDS 2, TENS 4, ONES 3
// the 16F84A with a crystal (XT), the watchdog off, the power-up timer on
#CNF 2007 3FF1
#DEF STATUS 03
#DEF C 0
#DEF VALUE 20
#DEF HUNDREDS 21
#DEF TENS 22
#DEF ONES 23
#DEF W 0
#DEF F 1

#ORG 0
        MOVLW F3
        MOVWF VALUE
        CALL TOBCD
#LBL DONE
        GOTO DONE

// VALUE split into HUNDREDS, TENS and ONES; SUBWF leaves C set when no borrow
#LBL TOBCD
        CLRF HUNDREDS
        CLRF TENS
        MOVF VALUE W
        MOVWF ONES
#LBL HUNDRED
        MOVLW 64
        SUBWF ONES W
        BTFSS STATUS C
        GOTO TEN
        MOVWF ONES
        INCF HUNDREDS F
        GOTO HUNDRED
#LBL TEN
        MOVLW 0A
        SUBWF ONES W
        BTFSS STATUS C
        RETURN
        MOVWF ONES
        INCF TENS F
        GOTO TEN
