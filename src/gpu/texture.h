// Mipmapped RGBA textures from picture files: 2D textures and cube maps.
#pragma once

#include <GL/glew.h>

#include <vector>

// Makes a 2D texture from one picture, flipped so that t = 0 is the picture's bottom edge.
// Repeats in both directions, filters trilinearly and anisotropically where the driver offers
// it and its filter is sound (gpu/driver_defects.h). Leaves the texture bound on the active unit.
// Throws "Could not load texture file " + path.
GLuint loadTexture(const char* path);

// The filters and wrapping of loadTexture, on the texture bound to GL_TEXTURE_2D, set before its
// level 0 is uploaded. Mesa sizes a texture's storage at the first upload by the state it has
// then: this way the whole mipmap chain fits, where otherwise the chain is made in a second copy
// of the texture and both are held for a moment, a whole level 0 more at start-up's peak.
void setTexture2DSampling();

// The last steps of loadTexture, on the texture bound to GL_TEXTURE_2D whose level 0 is in place:
// the mipmap chain and the anisotropy.
void finishTexture2D();

// The anisotropy 2D textures take: the largest the driver offers, or 1 (the default, no
// anisotropic filtering) where it offers none or its filter is known to be unbounded.
GLfloat textureAnisotropy();

// Makes a cube map from six pictures, path i becoming face GL_TEXTURE_CUBE_MAP_POSITIVE_X + i,
// each uploaded top row first. Entries after the sixth are not read. Leaves unit 0 active with no
// cube map bound. Throws "Not enough texture files for skybox!" for fewer than six paths, before
// any file is read, or "Could not load texture file " + path for the first face that cannot be
// decoded, is not square or differs in size from the first.
GLuint loadCubeMap(const std::vector<const char*>& paths);

// The filters and edge clamping of loadCubeMap, on the cube map bound to GL_TEXTURE_CUBE_MAP, set
// before its faces are uploaded for the same reason as setTexture2DSampling.
void setCubeMapSampling();

// The last step of loadCubeMap, on the cube map bound to GL_TEXTURE_CUBE_MAP whose six faces are in
// place: the mipmap chain.
void finishCubeMap();
