// A check that every library of the web build links and works in a browser: each step uses
// one library the way the game does and prints one line; the last line says whether all
// of them passed. Not part of the game.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <GLES3/gl3.h>
#include <Recast.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>
#include <dirent.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The content folder is packed into the page at this path.
const std::string CONTENT = "/content/";
const int CANVAS_SIZE = 256;

// What a step found: empty when it passed, else what went wrong.
using Failure = std::string;

bool Near(float value, float expected, float tolerance) {
    return std::fabs(value - expected) <= tolerance;
}

// --- window, GL context and text ---

// Draws the text over the clear colour on the CPU, then copies it onto the canvas through a
// framebuffer blit, which needs no shaders.
Failure UploadAndShow(SDL_Surface* text, SDL_Color background) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, text->w, text->h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (rgba == nullptr) {
        return std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError();
    }
    SDL_FillRect(rgba, nullptr, SDL_MapRGBA(rgba->format, background.r, background.g, background.b, 255));
    SDL_BlitSurface(text, nullptr, rgba, nullptr);
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The surface's first row is the top one; the canvas counts rows from the bottom.
    int x = (CANVAS_SIZE - rgba->w) / 2;
    int y = (CANVAS_SIZE - rgba->h) / 2;
    glBlitFramebuffer(0, 0, rgba->w, rgba->h, x, y + rgba->h, x + rgba->w, y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    SDL_FreeSurface(rgba);
    if (!complete) {
        return "the text's texture cannot be read as a framebuffer";
    }
    return glGetError() == GL_NO_ERROR ? Failure() : "GL error while drawing the text";
}

int CountInkedPixels(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    int inked = 0;
    for (int row = 0; row < rgba->h; ++row) {
        const Uint8* line = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch;
        for (int column = 0; column < rgba->w; ++column) {
            inked += line[column * 4 + 3] > 128 ? 1 : 0;
        }
    }
    SDL_FreeSurface(rgba);
    return inked;
}

Failure CheckWindowAndText() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return std::string("SDL_InitSubSystem(VIDEO): ") + SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          CANVAS_SIZE, CANVAS_SIZE, SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        return std::string("SDL_CreateWindow: ") + SDL_GetError();
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return std::string("SDL_GL_CreateContext: ") + SDL_GetError();
    }
    std::printf("smoke: GL %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    const SDL_Color background = {51, 102, 204, 255};
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Uint8 pixel[4] = {};
    glReadPixels(CANVAS_SIZE / 2, CANVAS_SIZE / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    if (!Near(pixel[0], background.r, 1) || !Near(pixel[1], background.g, 1) ||
        !Near(pixel[2], background.b, 1)) {
        return "the cleared canvas reads back as " + std::to_string(pixel[0]) + "," +
               std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
    }

    if (TTF_Init() != 0) {
        return std::string("TTF_Init: ") + TTF_GetError();
    }
    int hbMajor = 0, hbMinor = 0, hbPatch = 0, ftMajor = 0, ftMinor = 0, ftPatch = 0;
    TTF_GetHarfBuzzVersion(&hbMajor, &hbMinor, &hbPatch);
    TTF_GetFreeTypeVersion(&ftMajor, &ftMinor, &ftPatch);
    std::printf("smoke: SDL_ttf with HarfBuzz %d.%d.%d and FreeType %d.%d.%d\n", hbMajor, hbMinor, hbPatch,
                ftMajor, ftMinor, ftPatch);
    TTF_Font* font = TTF_OpenFont((CONTENT + "fonts/Quicksand-Bold.ttf").c_str(), 20);
    if (font == nullptr) {
        return std::string("TTF_OpenFont: ") + TTF_GetError();
    }
    TTF_SetFontSize(font, 28);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Lantern", white);
    SDL_Surface* wrapped = TTF_RenderUTF8_Blended_Wrapped(font, "Lantern on the web", white, 180);
    int lineSkip = TTF_FontLineSkip(font);
    TTF_CloseFont(font);
    if (line == nullptr || wrapped == nullptr) {
        return std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError();
    }
    int inked = CountInkedPixels(wrapped);
    std::printf("smoke: text line %dx%d, wrapped %dx%d with %d inked pixels\n", line->w, line->h, wrapped->w,
                wrapped->h, inked);
    Failure shown =
        wrapped->h >= 2 * lineSkip ? UploadAndShow(wrapped, background) : "the wrapped text fits on one line";
    SDL_FreeSurface(line);
    SDL_FreeSurface(wrapped);
    if (!shown.empty()) {
        return shown;
    }
    return inked > 200 ? Failure() : "the text has almost no ink";
}

// --- sound ---

std::vector<std::string> FilesEndingWith(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() > ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                names.push_back(folder + name);
            }
        }
        closedir(dir);
    }
    return names;
}

Failure CheckSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("SDL_InitSubSystem(AUDIO): ") + SDL_GetError();
    }
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return std::string("Mix_OpenAudio: ") + Mix_GetError();
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        return std::string("Mix_Init(OGG): ") + Mix_GetError();
    }
    Mix_AllocateChannels(8);
    std::vector<std::string> files = FilesEndingWith(CONTENT + "sounds/", ".ogg");
    std::vector<std::string> waves = FilesEndingWith(CONTENT + "sounds/", ".wav");
    if (files.empty() || waves.empty()) {
        return "no .ogg or .wav files in the packed content";
    }
    files.push_back(waves.front());
    for (const std::string& file : files) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) {
            return "Mix_LoadWAV(" + file + "): " + Mix_GetError();
        }
        std::printf("smoke: %s decodes to %u bytes\n", file.c_str(), chunk->alen);
        Mix_FreeChunk(chunk);
    }
    return Failure();
}

// --- pictures ---

Failure CheckPictures() {
    std::string file = CONTENT + "pictures/ui/hand.png";
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (picture == nullptr) {
        return "IMG_Load(" + file + "): " + IMG_GetError();
    }
    bool saved = IMG_SavePNG(picture, "/tmp/smoke.png") == 0;
    SDL_Surface* again = saved ? IMG_Load("/tmp/smoke.png") : nullptr;
    std::printf("smoke: %s is %dx%d\n", file.c_str(), picture->w, picture->h);
    bool same = again != nullptr && again->w == picture->w && again->h == picture->h &&
                CountInkedPixels(again) == CountInkedPixels(picture);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(again);
    if (!saved) {
        return std::string("IMG_SavePNG: ") + IMG_GetError();
    }
    return same ? Failure() : "the saved picture reads back different";
}

// --- physics ---

Failure CheckPhysics() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    btBoxShape groundShape(btVector3(10, 0.5f, 10));
    btRigidBody ground(0, nullptr, &groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);

    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    btRigidBody ball(1, nullptr, &ballShape, inertia);
    ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 3, 0)));
    world.addRigidBody(&ball);

    btSphereShape zoneShape(1);
    btPairCachingGhostObject zone;
    zone.setCollisionShape(&zoneShape);
    zone.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    zone.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
    // A trigger, as the game's are: it sees bodies, and rays and sweeps pass through it.
    int triggerGroup = btBroadphaseProxy::SensorTrigger;
    world.addCollisionObject(&zone, triggerGroup, btBroadphaseProxy::AllFilter & ~triggerGroup);

    for (int step = 0; step < 150; ++step) {
        world.stepSimulation(0.02f, 0);
    }
    float restY = ball.getWorldTransform().getOrigin().y();

    btCollisionWorld::ClosestRayResultCallback ray(btVector3(0, 10, 0), btVector3(0, -10, 0));
    ray.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~triggerGroup;
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    btSphereShape probe(0.25f);
    btTransform from(btQuaternion::getIdentity(), btVector3(4, 5, 0));
    btTransform to(btQuaternion::getIdentity(), btVector3(4, -5, 0));
    btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
    sweep.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~triggerGroup;
    world.convexSweepTest(&probe, from, to, sweep);
    int inZone = zone.getNumOverlappingObjects();

    world.removeCollisionObject(&zone);
    world.removeRigidBody(&ball);
    world.removeRigidBody(&ground);
    std::printf("smoke: ball rests at y=%.3f, ray hits y=%.3f, sweep stops at y=%.3f, %d in the zone\n",
                restY, ray.m_hitPointWorld.y(), sweep.m_hitPointWorld.y(), inZone);
    if (!Near(restY, 0.5f, 0.05f)) {
        return "the ball does not come to rest on the ground";
    }
    if (!ray.hasHit() || !Near(ray.m_hitPointWorld.y(), 1.0f, 0.05f)) {
        return "the ray misses the top of the ball";
    }
    if (!sweep.hasHit() || !Near(sweep.m_hitPointWorld.y(), 0.0f, 0.05f)) {
        return "the sweep misses the ground";
    }
    return inZone >= 1 ? Failure() : "the ghost object sees nothing";
}

// --- navigation ---

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};

// A 10 m square floor baked the way a level is: heightfield, regions, polygons, tile.
std::unique_ptr<dtNavMesh, NavMeshDeleter> BakeFloor(Failure& failure) {
    const float vertices[] = {-5, 0, -5, -5, 0, 5, 5, 0, 5, 5, 0, -5};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    unsigned char areas[2] = {0, 0};
    rcConfig config = {};
    config.cs = 0.2f;
    config.ch = 0.1f;
    config.walkableSlopeAngle = 45;
    config.walkableHeight = 10;
    config.walkableClimb = 3;
    config.walkableRadius = 2;
    config.maxEdgeLen = 60;
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8;
    config.mergeRegionArea = 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 1.2f;
    config.detailSampleMaxError = 0.1f;
    rcCalcBounds(vertices, 4, config.bmin, config.bmax);
    config.bmax[1] += 2;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, 4, triangles, 2, areas);
    bool baked =
        rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                            config.cs, config.ch) &&
        rcRasterizeTriangles(&context, vertices, 4, triangles, areas, 2, *solid, config.walkableClimb) &&
        rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) &&
        rcErodeWalkableArea(&context, config.walkableRadius, *compact) &&
        rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) &&
        rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                              config.detailSampleMaxError, *detail);

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (baked) {
        for (int i = 0; i < polys->npolys; ++i) {
            polys->flags[i] = 1;
        }
        dtNavMeshCreateParams params = {};
        params.verts = polys->verts;
        params.vertCount = polys->nverts;
        params.polys = polys->polys;
        params.polyAreas = polys->areas;
        params.polyFlags = polys->flags;
        params.polyCount = polys->npolys;
        params.nvp = polys->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        params.walkableHeight = 2;
        params.walkableRadius = 0.4f;
        params.walkableClimb = 0.3f;
        rcVcopy(params.bmin, polys->bmin);
        rcVcopy(params.bmax, polys->bmax);
        params.cs = config.cs;
        params.ch = config.ch;
        params.buildBvTree = true;
        baked = dtCreateNavMeshData(&params, &data, &dataSize);
    }
    std::printf("smoke: floor baked into %d polygons\n", baked ? polys->npolys : 0);
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
    if (!baked) {
        failure = "the floor does not bake";
        return nullptr;
    }
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        failure = "dtNavMesh::init refuses the baked tile";
        return nullptr;
    }
    return mesh;
}

Failure CheckNavigation() {
    Failure failure;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh = BakeFloor(failure);
    if (!mesh) {
        return failure;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    const float extents[3] = {1, 1, 1};
    const float start[3] = {-3, 0, -3};
    const float end[3] = {3, 0, 3};
    dtPolyRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    dtPolyRef path[32];
    int pathCount = 0;
    bool found = dtStatusSucceed(query->init(mesh.get(), 256)) &&
                 dtStatusSucceed(query->findNearestPoly(start, extents, &filter, &startRef, startPoint)) &&
                 dtStatusSucceed(query->findNearestPoly(end, extents, &filter, &endRef, endPoint)) &&
                 dtStatusSucceed(
                     query->findPath(startRef, endRef, startPoint, endPoint, &filter, path, &pathCount, 32));
    dtFreeNavMeshQuery(query);
    if (!found || pathCount == 0) {
        return "no path across the floor";
    }

    dtCrowd* crowd = dtAllocCrowd();
    dtCrowdAgentParams agent = {};
    agent.radius = 0.4f;
    agent.height = 1;
    agent.maxAcceleration = 8;
    agent.maxSpeed = 2;
    agent.collisionQueryRange = 2;
    agent.pathOptimizationRange = 6;
    int index = crowd->init(4, 0.4f, mesh.get()) ? crowd->addAgent(startPoint, &agent) : -1;
    float walked = 0;
    if (index >= 0 && crowd->requestMoveTarget(index, endRef, endPoint)) {
        for (int step = 0; step < 50; ++step) {
            crowd->update(0.1f, nullptr);
        }
        const float* position = crowd->getAgent(index)->npos;
        walked = dtVdist(position, startPoint);
    }
    dtFreeCrowd(crowd);
    std::printf("smoke: path of %d polygons, the crowd agent walked %.2f m\n", pathCount, walked);
    return walked > 1 ? Failure() : "the crowd agent does not walk";
}

// --- content ---

Failure CheckJson() {
    nlohmann::json parsed = nlohmann::json::parse(R"({"coins": [40, 2]})", nullptr, false);
    int sum = parsed.is_discarded() ? 0 : parsed["coins"][0].get<int>() + parsed["coins"][1].get<int>();
    std::printf("smoke: JSON adds up to %d\n", sum);
    return sum == 42 ? Failure() : "the JSON does not parse";
}

} // namespace

int main(int, char**) {
    struct Step {
        const char* name;
        Failure (*run)();
    };
    const Step steps[] = {{"window and text", CheckWindowAndText},
                          {"sound", CheckSound},
                          {"pictures", CheckPictures},
                          {"physics", CheckPhysics},
                          {"navigation", CheckNavigation},
                          {"JSON", CheckJson}};
    int failed = 0;
    for (const Step& step : steps) {
        Failure failure = step.run();
        if (failure.empty()) {
            std::printf("smoke: %s ok\n", step.name);
        } else {
            std::printf("smoke: %s FAILED: %s\n", step.name, failure.c_str());
            ++failed;
        }
    }
    if (failed == 0) {
        std::printf("smoke: all checks passed\n");
        return 0;
    }
    std::printf("smoke: %d checks FAILED\n", failed);
    return 1;
}
