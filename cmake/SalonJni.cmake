# The Android host bridge over JNI, built and tested on the desktop against the JDK: the native
# backend (platform/backends/jni), the Java host of android/ compiled with javac, and a test
# program that starts the JVM in-process. Without a JDK the rest of the build goes on without it.

if(NOT DEFINED ENV{JAVA_HOME})
  file(GLOB _salon_jdks LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
  if(_salon_jdks)
    list(GET _salon_jdks 0 _salon_jdk)
    set(ENV{JAVA_HOME} ${_salon_jdk})
  endif()
endif()
find_package(Java 17 COMPONENTS Development)
find_package(JNI COMPONENTS JVM)
if(NOT Java_Development_FOUND OR NOT JNI_FOUND)
  message(STATUS "No JDK 17 with JNI: the JNI host bridge and its tests are left out")
  return()
endif()
include(UseJava)

# The host side that every build of the game ships (the activity glue needs the Android SDK).
set(SALON_JAVA_DIR ${CMAKE_SOURCE_DIR}/android/app/src/main/java/studio/salon/game)
set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
add_jar(salon_host_jar
  SOURCES ${SALON_JAVA_DIR}/GameHost.java ${SALON_JAVA_DIR}/GameBridge.java
          ${SALON_JAVA_DIR}/DefaultHost.java
  OUTPUT_NAME salon-host OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)

file(GLOB SALON_JNI_SOURCES CONFIGURE_DEPENDS platform/backends/jni/*.cpp)
add_library(salon_jni STATIC ${SALON_JNI_SOURCES})
target_link_libraries(salon_jni PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,salon_platform>" JNI::JNI)

file(GLOB SALON_JNI_TEST_JAVA CONFIGURE_DEPENDS tests/platform/backends/jni/java/*.java)
add_jar(salon_host_test_jar SOURCES ${SALON_JNI_TEST_JAVA} INCLUDE_JARS salon_host_jar
  OUTPUT_NAME salon-host-tests OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)

file(GLOB SALON_JNI_TEST_SOURCES CONFIGURE_DEPENDS tests/platform/backends/jni/*.cpp)
add_executable(salon_jni_tests ${SALON_JNI_TEST_SOURCES})
target_link_libraries(salon_jni_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,salon_game>"
                      salon_jni JNI::JVM nlohmann_json::nlohmann_json GTest::gtest)
target_compile_definitions(salon_jni_tests PRIVATE
  SALON_JAVA_CLASS_PATH="${CMAKE_BINARY_DIR}/java/salon-host.jar:${CMAKE_BINARY_DIR}/java/salon-host-tests.jar")
add_dependencies(salon_jni_tests salon_host_jar salon_host_test_jar)
gtest_discover_tests(salon_jni_tests WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
