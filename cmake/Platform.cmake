# The one place that chooses the platform. Every folder that holds pieces of
# its own for each platform has a subfolder named after it, which the build
# takes whole; everything else asks TRAYVO_PLATFORM.
if(WIN32)
  set(TRAYVO_PLATFORM windows)
else()
  set(TRAYVO_PLATFORM linux)
endif()
