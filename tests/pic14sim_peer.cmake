# pic14sim against gpsim and the data sheets: generated programs compared
# whole-state at a cycle break, an execution break and after SLEEP on every
# part; scripted scenarios of the core and its peripherals, and the
# implemented bits of every part's registers from the device table. Skipped
# (77) without gpsim, failed instead when CI=true.
add_executable(device_registers peer/device_registers.cpp)
target_link_libraries(device_registers PRIVATE devices)
add_test(NAME peer.pic14sim-gpsim-generated-programs
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/peer/compare_sim_gpsim.py
          $<TARGET_FILE_DIR:pic14sim> 3)
add_test(NAME peer.pic14sim-gpsim-scenarios
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/peer/sim_scenarios.py
          $<TARGET_FILE_DIR:pic14sim>)
set_tests_properties(peer.pic14sim-gpsim-generated-programs peer.pic14sim-gpsim-scenarios
  PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
