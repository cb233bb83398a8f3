# The tests of pic14import/.
