// multiply.asm: 8 x 8 bit unsigned multiply by shift and add
// C8 x 5A (200 x 90) gives 4650 (18000) in PRODH:PRODL
// the 16F84A with a crystal (XT), the watchdog off, the power-up timer on
#CNF 2007 3FF1
#DEF STATUS 03
#DEF C 0
#DEF MPCAND 20
#DEF MPLIER 21
#DEF PRODH 22
#DEF PRODL 23
#DEF BITS 24
#DEF W 0
#DEF F 1

#ORG 0
        GOTO START
#ORG 5
#LBL START
        MOVLW C8
        MOVWF MPCAND
        MOVLW 5A
        MOVWF MPLIER
        CALL MULTIPLY
#LBL DONE
        GOTO DONE

// PRODH:PRODL = MPCAND x MPLIER; MPLIER is shifted out on the way
#LBL MULTIPLY
        CLRF PRODH
        CLRF PRODL
        MOVLW 08
        MOVWF BITS
        MOVF MPCAND W
        BCF STATUS C
#LBL NEXTBIT
        RRF MPLIER F
        BTFSC STATUS C
        ADDWF PRODH F
        RRF PRODH F
        RRF PRODL F
        DECFSZ BITS F
        GOTO NEXTBIT
        RETURN
