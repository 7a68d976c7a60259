# A match recorded in each role replays from its file to the same JSON line and world hash, and
# its line is the one a simulation writes for the same level, role and seed (the bot in the
# player's seat both times); a missing file is refused with status 2 and a reason.
file(MAKE_DIRECTORY ${WORK})
foreach(role seek hide)
  execute_process(COMMAND ${LANTERN} --headless --record ${WORK}/${role}.replay --role ${role} --seed 9
                          --level 2
                  OUTPUT_VARIABLE recorded ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT recorded MATCHES "world hash 0x")
    message(FATAL_ERROR "recording the ${role} match exited with ${status}: ${recorded}")
  endif()
  execute_process(COMMAND ${LANTERN} --headless --simulate --matches 1 --jobs 1 --role ${role} --seed 9
                          --level 2
                  OUTPUT_VARIABLE simulated ERROR_QUIET RESULT_VARIABLE status)
  string(FIND "${recorded}" "${simulated}" at)
  if(NOT status EQUAL 0 OR NOT at EQUAL 0)
    message(FATAL_ERROR "the simulated ${role} match (${status}) is not the recorded one:\n${simulated}---\n${recorded}")
  endif()
  execute_process(COMMAND ${LANTERN} --headless --replay ${WORK}/${role}.replay
                  OUTPUT_VARIABLE replayed ERROR_VARIABLE said RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT replayed STREQUAL recorded)
    message(FATAL_ERROR "the ${role} replay exited with ${status} (${said}):\n${recorded}---\n${replayed}")
  endif()
endforeach()
execute_process(COMMAND ${LANTERN} --headless --replay ${WORK}/none.replay
                OUTPUT_QUIET ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT said MATCHES "cannot be read")
  message(FATAL_ERROR "a missing replay file exited with ${status}: ${said}")
endif()
