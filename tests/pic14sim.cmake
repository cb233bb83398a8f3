# The tests of pic14sim/.
