#pragma once

#include <QByteArray>

// Nothing in the tool draws with OpenGL, yet Qt loads its OpenGL integration (with a software
// rasteriser where no driver is found) when the first window is created: a tenth of the
// start-up and tens of megabytes. The tool leaves it out unless the user chose an integration
// (QT_XCB_GL_INTEGRATION set, also when set empty).
class VYROpenGLChoice
{
public:
    static constexpr const char* s_variable = "QT_XCB_GL_INTEGRATION";

    // Call before the application object exists; true when it chose "none" itself.
    static bool applyBeforeApplication();
};
