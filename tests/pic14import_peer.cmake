# pic14import against gpasm: hand-written programs and generated ones, each
# imported and assembled here and compared with gpasm's HEX.
if(TARGET pic14import)
  add_test(NAME peer.gpasm-imported-programs
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/peer/compare_import_gpasm.py
            $<TARGET_FILE_DIR:pic14import> ${CMAKE_CURRENT_SOURCE_DIR}/peer/import_programs)
  # A fixed seed and a bound on the time; a longer run is the same script
  # with --count and --seconds.
  add_test(NAME peer.gpasm-imported-random-programs
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/peer/compare_import_random.py
            $<TARGET_FILE_DIR:pic14import> --seed 1 --count 400 --seconds 20)
  set_tests_properties(peer.gpasm-imported-programs peer.gpasm-imported-random-programs
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
