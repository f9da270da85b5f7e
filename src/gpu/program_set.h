// The six shader programs of the system and every uniform location the drawing code sets.
#pragma once

#include <GL/glew.h>

// Filled once at start-up by the graphics context and read-only afterwards. A location is -1
// where the linked program has no active uniform of that name; setting it then does nothing.
struct ProgramSet {
    // Looks up fields 7 to 38 from the six program names. Cannot fail.
    void lookUpUniforms();

    GLuint earthProgram = 0;
    GLuint skyProgram = 0;
    GLuint shapeProgram = 0;
    GLuint blurHProgram = 0;
    GLuint blurVProgram = 0;
    GLuint passthroughProgram = 0;

    GLint earthMvpMatrix = 0;
    GLint earthVMatrix = 0;
    GLint earthMvMatrix = 0;
    GLint earthLightPos = 0;
    GLint earthNormalMatrix = 0;
    GLint earthDaySampler = 0;
    GLint earthNightSampler = 0;
    GLint earthNormalSampler = 0;
    GLint earthSpecSampler = 0;
    GLint earthCloudSampler = 0;
    GLint earthDepthSampler = 0;
    GLint earthSpecularPower = 0;
    GLint earthUseSpecular = 0;
    GLint earthUseSpecularMap = 0;
    GLint earthUseDiffuse = 0;
    GLint earthUseCloudMap = 0;
    GLint earthUseNormalMap = 0;
    GLint earthUseDayTexture = 0;
    GLint earthUseNightTexture = 0;
    GLint earthUseSeaDepthMap = 0;
    GLint earthUseCloudFlatNormal = 0;
    GLint skyMvpMatrix = 0;
    GLint skySampler = 0;
    GLint shapeMvpMatrix = 0;
    GLint shapeMvMatrix = 0;
    GLint shapeEyeLightPos = 0;
    GLint shapeNormalMatrix = 0;
    GLint blurHSampler = 0;
    GLint blurHTexWidth = 0;
    GLint blurVSampler = 0;
    GLint blurVTexHeight = 0;
    GLint passthroughSampler = 0;
};
