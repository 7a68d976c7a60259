// A stand-in for the game while its web port is not there yet: the same module interface (the
// canvas, the status hooks, lantern_state) and a few screens with buttons, so that the page,
// the service worker, the server and the browser tests can be built against it.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <stdio.h>
#include <string.h>

typedef struct {
    const char* screen;
    const char* name;
    float x, y, w, h; // fractions of the canvas
    const char* next; // screen opened by a tap, or NULL for a special action
} StandinButton;

static const StandinButton BUTTONS[] = {
    {"Home", "HideButton", 0.2f, 0.75f, 0.27f, 0.08f, "Boost"},
    {"Home", "SeekButton", 0.53f, 0.75f, 0.27f, 0.08f, "Boost"},
    {"Home", "SkinButton", 0.8f, 0.12f, 0.15f, 0.08f, "Skin"},
    {"Home", "SettingButton", 0.05f, 0.03f, 0.15f, 0.08f, "Setting"},
    {"Boost", "NoThanksButton", 0.3f, 0.7f, 0.4f, 0.08f, "Gameplay"},
    {"Win", "NextButton", 0.3f, 0.7f, 0.4f, 0.08f, "Home"},
    {"Skin", "SkinSlot", 0.1f, 0.3f, 0.25f, 0.15f, NULL},
    {"Skin", "CloseButton", 0.8f, 0.1f, 0.15f, 0.08f, "Home"},
    {"Setting", "CloseButton", 0.8f, 0.2f, 0.15f, 0.08f, "Home"},
};
static const int BUTTON_COUNT = sizeof BUTTONS / sizeof BUTTONS[0];

static const char* shown = "Loading";
static double shownAt = 0;
static double matchTime = -1;
static int coins = 0;
static int level = 1;
static int frame = 0;
static int paused = 0;
static double lastTime = 0;
static char stateText[4096];

static int StoredInt(const char* key, int fallback) {
    return EM_ASM_INT(
        {
            var value = localStorage.getItem(UTF8ToString($0));
            return value === null ? $1 : parseInt(value, 10);
        },
        key, fallback);
}

static void Store(const char* key, int value) {
    EM_ASM({ localStorage.setItem(UTF8ToString($0), String($1)); }, key, value);
}

static void Show(const char* screen) {
    shown = screen;
    shownAt = emscripten_get_now();
    matchTime = strcmp(screen, "Gameplay") == 0 ? 8 : -1;
}

static void Tap(float x, float y) {
    double width, height;
    emscripten_get_element_css_size("#canvas", &width, &height);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const StandinButton* b = &BUTTONS[i];
        if (strcmp(b->screen, shown) != 0) {
            continue;
        }
        if (x < b->x * width || x > (b->x + b->w) * width || y < b->y * height || y > (b->y + b->h) * height) {
            continue;
        }
        if (b->next != NULL) {
            Show(b->next);
        } else if (coins >= 100) {
            coins -= 100;
            Store("NumCoin", coins);
            Store("CurHiderSkin", 1);
        }
        return;
    }
}

static EM_BOOL OnTouchEnd(int type, const EmscriptenTouchEvent* event, void* user) {
    (void)type;
    (void)user;
    if (event->numTouches > 0) {
        Tap((float)event->touches[0].targetX, (float)event->touches[0].targetY);
    }
    return EM_TRUE;
}

static EM_BOOL OnTouchOther(int type, const EmscriptenTouchEvent* event, void* user) {
    (void)type;
    (void)event;
    (void)user;
    return EM_TRUE;
}

static EM_BOOL OnClick(int type, const EmscriptenMouseEvent* event, void* user) {
    (void)type;
    (void)user;
    Tap((float)event->targetX, (float)event->targetY);
    return EM_TRUE;
}

static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* user) {
    (void)type;
    (void)user;
    paused = event->hidden;
    lastTime = emscripten_get_now();
    return EM_TRUE;
}

static void Draw(void) {
    double cssWidth, cssHeight;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    int width = (int)(cssWidth * ratio);
    int height = (int)(cssHeight * ratio);
    emscripten_set_canvas_element_size("#canvas", width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (strcmp(shown, "Loading") == 0) {
        glClearColor(0.3f, 0.6f, 0.95f, 1);
    } else if (strcmp(shown, "Gameplay") == 0) {
        glClearColor(0.6f, 0.9f, 0.5f, 1);
    } else {
        glClearColor(0.47f, 0.66f, 0.84f, 1);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (int stripe = 0; stripe < 16; ++stripe) {
        glScissor(0, stripe * height / 16, width / 8, height / 16);
        glClearColor(stripe / 16.0f, 0.5f, 1 - stripe / 16.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const StandinButton* b = &BUTTONS[i];
        if (strcmp(b->screen, shown) != 0) {
            continue;
        }
        glScissor((int)(b->x * width), (int)((1 - b->y - b->h) * height), (int)(b->w * width), (int)(b->h * height));
        glClearColor(1.0f, 0.6f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

static void Frame(void) {
    double now = emscripten_get_now();
    double seconds = (now - lastTime) / 1000;
    lastTime = now;
    ++frame;
    if (paused) {
        return;
    }
    if (strcmp(shown, "Loading") == 0 && now - shownAt > 1500) {
        Show("Home");
    }
    if (matchTime >= 0) {
        matchTime -= seconds;
        if (matchTime <= 0) {
            coins += 50;
            level += 1;
            Store("NumCoin", coins);
            Store("CurLevel", level - 1);
            Show("Win");
        }
    }
    Draw();
}

EMSCRIPTEN_KEEPALIVE const char* lantern_state(void) {
    char buttons[3000] = "";
    double width, height;
    emscripten_get_element_css_size("#canvas", &width, &height);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const StandinButton* b = &BUTTONS[i];
        if (strcmp(b->screen, shown) != 0) {
            continue;
        }
        char one[200];
        snprintf(one, sizeof one, "%s{\"screen\":\"%s\",\"name\":\"%s\",\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}",
                 buttons[0] ? "," : "", b->screen, b->name, b->x * width, b->y * height, b->w * width, b->h * height);
        strncat(buttons, one, sizeof buttons - strlen(buttons) - 1);
    }
    char time[32] = "null";
    if (matchTime >= 0) {
        snprintf(time, sizeof time, "%.2f", matchTime);
    }
    snprintf(stateText, sizeof stateText,
             "{\"frame\":%d,\"shown\":[\"%s\"],\"coins\":%d,\"level\":%d,\"matchTime\":%s,\"paused\":%s,"
             "\"buttons\":[%s]}",
             frame, shown, coins, level, time, paused ? "true" : "false", buttons);
    return stateText;
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        fprintf(stderr, "[error] WebGL 2 context refused\n");
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    FILE* font = fopen("/content/fonts/Quicksand-Bold.ttf", "rb");
    fprintf(stderr, "[info] Stand-in started, content %s\n", font != NULL ? "found" : "missing");
    if (font != NULL) {
        fclose(font);
    }
    coins = StoredInt("NumCoin", 0);
    level = StoredInt("CurLevel", 0) + 1;
    emscripten_set_touchstart_callback("#canvas", NULL, EM_TRUE, OnTouchOther);
    emscripten_set_touchmove_callback("#canvas", NULL, EM_TRUE, OnTouchOther);
    emscripten_set_touchend_callback("#canvas", NULL, EM_TRUE, OnTouchEnd);
    emscripten_set_click_callback("#canvas", NULL, EM_TRUE, OnClick);
    emscripten_set_visibilitychange_callback(NULL, EM_TRUE, OnVisibility);
    lastTime = emscripten_get_now();
    Show("Loading");
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
