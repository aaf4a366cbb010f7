include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS grallwick_lib EXPORT grallwickTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION include/grallwick FILES_MATCHING PATTERN "*.hpp")
install(EXPORT grallwickTargets NAMESPACE grallwick:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/grallwick)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/grallwickConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/grallwickConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/grallwick)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/grallwickConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/grallwickConfig.cmake ${PROJECT_BINARY_DIR}/grallwickConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/grallwick)
