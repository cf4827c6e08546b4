/*
 * Copies the application's wanted colour, depth and stencil bits into SDL's global GL attributes.
 */
#include "host/common/SurfaceAttributes.h"

#include <SDL.h>

namespace host {

void requestSurfaceAttributes(const engine::GLContextAttributes& attributes)
{
    // SDL takes these sizes as minimums, so the surface it creates may have more bits than asked
    // for.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
}

} // namespace host
