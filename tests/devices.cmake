# The tests of devices/.
