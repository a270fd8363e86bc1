/*
 * Turns one report of width and height into stretch rates against a 480 by 800 base, then sizes
 * the bubbles from them. The text overload parses its arguments for the numeric one, which ends in
 * initBubBase. The node helpers read the rates when called, so they belong after the report.
 */
#include "foundation/Adaptation.h"

#include <cstdlib>
#include <iostream>

#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"

namespace game {

namespace {
double defaultCaliber() { return 63 * adrate + 6; }
double defaultWidth() { return 64 * adrate + 3; }
double defaultHeight() { return 57 * adrate + 3; }

double toNumber(const std::string& s) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    return end == s.c_str() ? 0.0 : d;
}
}  // namespace

void androidFbLoginSuc_bak(long long code, double width, double height) {
    if (screenReported) {
        std::cout << "halvor test print - repeated screen report ignored\t" << code << std::endl;
        return;
    }
    // Set before the early return below, so a report with flag 1 or a zero size still counts as
    // the one applied.
    screenReported = true;
    // The last digit is the flag: code 1234 gives readId 4 and stores 123.
    readId = static_cast<int>(code % 10);
    setInfoInt("x_sysDate", code / 10);
    realWidth = width;
    realHeight = height;
    std::cout << "halvor test print - readId : \t" << readId << "\n"
              << "halvor test print - realWidth : \t" << realWidth << "\n"
              << "halvor test print - realHeight : \t" << realHeight << "\n"
              << "halvor test print - screenWidth : \t" << screenWidth << "\n"
              << "halvor test print - screenHeight : \t" << screenHeight << std::endl;
    if (width >= 720) phoneMetricsFlag = true;
    if (readId == 1 || width <= 0 || height <= 0) return;
    adrateX = adrateY = adrateSX = adrateSY = 1;
    // Rates never drop below 1. 720 by 960 gives 1.5 and 1.2, so adrateSY is 0.8; 720 by 1280
    // gives 1.5 and 1.6, so adrateSX is 0.9375.
    if (width > 480) adrateX = width / 480;
    if (height > 800) adrateY = height / 800;
    if (adrateX > adrateY)
        adrateSY = adrateY / adrateX;
    else if (adrateX < adrateY && height / width <= 1.7777777777777777)
        adrateSX = adrateX / adrateY;
    initBubBase();
}

void androidFbLoginSuc_bak(const std::string& code, const std::string& width,
                           const std::string& height) {
    androidFbLoginSuc_bak(static_cast<long long>(toNumber(code)), toNumber(width),
                          toNumber(height));
}

// Undoes the horizontal squeeze: with adrateSX 0.9375, an x of 15 becomes 16.
double getXLeft(double x) { return adrateX != 1 ? x * (1 / adrateSX) : x; }

engine::Node* setScalePlay(engine::Node* node) {
    if (!node) return node;
    if (adrateSX < 1)
        node->setScaleX(1.02f);
    else if (adrateSY < 1)
        node->setScaleY(1.02f);
    return node;
}

void initBubBase() {
    // Starting from the defaults keeps a second call from shrinking twice: 50.1 becomes 47.595
    // each time.
    bubCaliber = defaultCaliber();
    bub_width = defaultWidth();
    bub_height = defaultHeight();
    if (adrateSY < 1) {
        bubCaliber *= 0.95;
        bub_width *= 0.95;
        bub_height *= 0.95;
    }
}

namespace Adaptation {

engine::Node* setScaleXY(engine::Node* node) {
    if (!node) return node;
    node->setScaleX(static_cast<float>(adrateSX));
    node->setScaleY(static_cast<float>(adrateSY));
    return node;
}

// Scales the axis that setScaleXY leaves alone, by the same rate, so that both axes match under a
// squeezed parent.
engine::Node* setScaleXYBub(engine::Node* node) {
    if (!node) return node;
    if (adrateSX < 1)
        node->setScaleY(static_cast<float>(adrateSX));
    else if (adrateSY < 1)
        node->setScaleX(static_cast<float>(adrateSY));
    return node;
}

// Lets the next report through; the rates keep their values.
void init() {
    readId = -1;
    screenReported = false;
}

}  // namespace Adaptation
}  // namespace game
