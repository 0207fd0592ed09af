# The Windows installer, lumorka-VERSION-x64.msi, made by wixl (msitools) from
# data/windows/lumorka.wxs.in: target lumorka_msi.
find_program(LUMORKA_WIXL wixl REQUIRED)
# wixl takes the files' names relative to the build folder only.
set(LUMORKA_EXE app/$<TARGET_FILE_NAME:lumorka>)
set(LUMORKA_ICO app/lumorka_resources/main.ico)
set(LUMORKA_MSI ${CMAKE_BINARY_DIR}/lumorka-${PROJECT_VERSION}-x64.msi)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/lumorka.wxs.in
               ${CMAKE_BINARY_DIR}/lumorka.wxs.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/lumorka.wxs INPUT ${CMAKE_BINARY_DIR}/lumorka.wxs.configured)
add_custom_command(OUTPUT ${LUMORKA_MSI}
  COMMAND ${LUMORKA_WIXL} --arch x64 --output ${LUMORKA_MSI} ${CMAKE_BINARY_DIR}/lumorka.wxs
  DEPENDS lumorka ${CMAKE_BINARY_DIR}/lumorka.wxs
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Windows installer ${LUMORKA_MSI}")
add_custom_target(lumorka_msi ALL DEPENDS ${LUMORKA_MSI})
