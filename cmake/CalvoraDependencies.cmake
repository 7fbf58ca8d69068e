# Every outside package the tree uses, found once so areas only name targets.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Network Sql Svg SvgWidgets PrintSupport Concurrent DBus Test
  Charts Pdf PdfWidgets Positioning Multimedia MultimediaWidgets HttpServer WebSockets
  OpenGL OpenGLWidgets)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(nlohmann_json 3 REQUIRED)
find_package(Qt6Keychain REQUIRED)
# Unicode bidirectional reordering and shaping for documents.
find_package(ICU REQUIRED COMPONENTS uc)
find_package(PkgConfig REQUIRED)
if(CALVORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(CALVORA_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
qcoro_enable_coroutines()
