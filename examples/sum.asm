// sum.asm: adds the numbers 1 to 10; the total, 55 (37 in hex), ends in SUM and W
#DEF SUM 20
#DEF COUNT 21
#DEF W 0
#DEF F 1

#ORG 0
        MOVLW 00
        MOVWF SUM
        MOVLW 0A
        MOVWF COUNT
#LBL ADDNEXT
        MOVF COUNT W
        ADDWF SUM F
        DECFSZ COUNT F
        GOTO ADDNEXT
        MOVF SUM W
#LBL DONE
        GOTO DONE
