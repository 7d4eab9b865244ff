# The memory each test takes, so the test command runs tests side by side
# only as far as the machine's free memory goes: each test asks CTest for its
# figure of the "memory" resource, in MiB, and tools/suite_memory.sh writes the
# machine's resource file. The figures are the peak resident memory measured for each
# program (each shard of a sharded one), with a margin, in a normal build, under
# AddressSanitizer and under ThreadSanitizer.
# A test not listed by its program takes its layer's figure (the name's
# first word), else the default.
set(QBK_TEST_MEMORY
  # test or layer               normal  address  thread
  default                       200     1500     1200
  engine                        150     650      400
  game                          200     1500     1200
  game_hub                      360     1950     2300
  bench                         300     1500     1200
  tool                          150     850      400
)

# The column of this build's kind.
if(QBK_SANITIZE STREQUAL "thread")
  set(qbk_memory_column 3)
elseif(QBK_SANITIZE)
  set(qbk_memory_column 2)
else()
  set(qbk_memory_column 1)
endif()

# The figure of a test, found by its program's name (a shard's "_2of12" left
# out), its layer or the default.
function(qbk_test_memory test result)
  string(REGEX REPLACE "_[0-9]+of[0-9]+$" "" program "${test}")
  string(REGEX REPLACE "_.*$" "" layer "${test}")
  foreach(name IN ITEMS ${program} ${layer} default)
    list(FIND QBK_TEST_MEMORY "${name}" at)
    if(at GREATER_EQUAL 0)
      break()
    endif()
  endforeach()
  math(EXPR at "${at} + ${qbk_memory_column}")
  list(GET QBK_TEST_MEMORY ${at} mib)
  set(${result} ${mib} PARENT_SCOPE)
endfunction()

# Gives every test made so far in the calling folder its figure, and keeps
# the largest in the build folder's largest_test_memory, which the resource file must
# hold at least.
function(qbk_give_tests_memory)
  get_property(tests DIRECTORY PROPERTY TESTS)
  get_property(largest GLOBAL PROPERTY QBK_LARGEST_TEST_MEMORY)
  if(NOT largest)
    set(largest 0)
  endif()
  foreach(test IN LISTS tests)
    qbk_test_memory(${test} mib)
    set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS "memory:${mib}")
    if(mib GREATER largest)
      set(largest ${mib})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY QBK_LARGEST_TEST_MEMORY ${largest})
  file(WRITE ${CMAKE_BINARY_DIR}/largest_test_memory "${largest}\n")
endfunction()
