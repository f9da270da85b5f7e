// Uniform lookup of the six programs, done once after linking.
#include "gpu/program_set.h"

// All six programs must be linked and their names stored before this runs, and it must run again
// if one is relinked, since linking may assign new locations. No program needs to be current,
// because each query names its own. A uniform renamed in the GLSL source but not here gives -1,
// and its later sets are silently ignored.
void ProgramSet::lookUpUniforms()
{
    earthMvpMatrix = glGetUniformLocation(earthProgram, "mvpMatrix");
    earthVMatrix = glGetUniformLocation(earthProgram, "vMatrix");
    earthMvMatrix = glGetUniformLocation(earthProgram, "mvMatrix");
    earthLightPos = glGetUniformLocation(earthProgram, "lightPos");
    earthNormalMatrix = glGetUniformLocation(earthProgram, "normalMatrix");
    // These are the locations of the samplers, not texture units; the unit still has to be set
    // through each location while the program is current.
    earthDaySampler = glGetUniformLocation(earthProgram, "daySampler");
    earthNightSampler = glGetUniformLocation(earthProgram, "nightSampler");
    earthNormalSampler = glGetUniformLocation(earthProgram, "normalSampler");
    earthSpecSampler = glGetUniformLocation(earthProgram, "specSampler");
    earthCloudSampler = glGetUniformLocation(earthProgram, "cloudSampler");
    earthDepthSampler = glGetUniformLocation(earthProgram, "depthSampler");
    earthSpecularPower = glGetUniformLocation(earthProgram, "specularPower");
    earthUseSpecular = glGetUniformLocation(earthProgram, "useSpecular");
    earthUseSpecularMap = glGetUniformLocation(earthProgram, "useSpecularMap");
    earthUseDiffuse = glGetUniformLocation(earthProgram, "useDiffuse");
    earthUseCloudMap = glGetUniformLocation(earthProgram, "useCloudMap");
    earthUseNormalMap = glGetUniformLocation(earthProgram, "useNormalMap");
    earthUseDayTexture = glGetUniformLocation(earthProgram, "useDayTexture");
    earthUseNightTexture = glGetUniformLocation(earthProgram, "useNightTexture");
    earthUseSeaDepthMap = glGetUniformLocation(earthProgram, "useSeaDepthMap");
    earthUseCloudFlatNormal = glGetUniformLocation(earthProgram, "useCloudFlatNormal");
    // Locations belong to one program: mvpMatrix is looked up separately for the earth, sky and
    // shape programs, and the three results are not interchangeable.
    skyMvpMatrix = glGetUniformLocation(skyProgram, "mvpMatrix");
    skySampler = glGetUniformLocation(skyProgram, "sampler");
    shapeMvpMatrix = glGetUniformLocation(shapeProgram, "mvpMatrix");
    shapeMvMatrix = glGetUniformLocation(shapeProgram, "mvMatrix");
    shapeEyeLightPos = glGetUniformLocation(shapeProgram, "eyeLightPos");
    shapeNormalMatrix = glGetUniformLocation(shapeProgram, "normalMatrix");
    blurHSampler = glGetUniformLocation(blurHProgram, "sampler");
    // The two blur programs differ in their size uniform: the horizontal one has texWidth, the
    // vertical one texHeight.
    blurHTexWidth = glGetUniformLocation(blurHProgram, "texWidth");
    blurVSampler = glGetUniformLocation(blurVProgram, "sampler");
    blurVTexHeight = glGetUniformLocation(blurVProgram, "texHeight");
    passthroughSampler = glGetUniformLocation(passthroughProgram, "sampler");
}
