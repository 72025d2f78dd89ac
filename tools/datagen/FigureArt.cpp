/*
 * Paints figures, slashes, portraits and item icons out of ellipses, strokes and polygons. For a
 * figure sheet the file name decides the drawing: its beginning picks a row of the look table, the
 * words in it pick one pose, and drawOne hands each cell to the builder for that body. A Frame
 * carries the cell's place in the sheet, from which the builders derive their motion. Shapes are
 * laid from back to front, so the order of calls matters, and the outline comes last because it
 * needs the finished shapes. Portraits and heads use the human builder directly.
 */
#include "tools/datagen/FigureArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

constexpr double PI = 3.14159265358979323846;
constexpr uint32_t INK = 0xFF140C14u;
constexpr uint32_t SKIN = 0xFFF4D2B4u;
constexpr uint32_t EYE = 0xFF201020u;

// Chooses the builder in drawOne, so a new value needs a case in its switch, which has no default.
enum class Build { Human, Slime, Bee, Snake, Mud, Flower, Mage, Trap, Centipede, Wolf, Ghost };
enum class Hair { Long, Short, Twin, Spiky, Hood, Helmet, Horns, Hat };
enum class Weapon { Sword, Staff, Scythe, Fists, Spear };

// One row of the look table. Style and weapon matter to human alone, and size is applied by human
// and slime; the other builders read none of the three.
struct Look {
    // Compared with the beginning of a file's stem, upper and lower case told apart.
    std::string_view key;
    Build build;
    uint32_t body;    // clothes, fur, skin of a beast
    uint32_t hair;    // hair, hat, wings, petals
    uint32_t accent;  // belt, eyes of a beast, magic
    Hair style = Hair::Short;
    Weapon weapon = Weapon::Fists;
    double size = 1.0;  // against the heroine's height
};

// Longer keys first, so "kurokaren" is not taken for "karen".
constexpr Look kLooks[] = {
    {"kurokaren", Build::Human, 0xFF282030u, 0xFF101018u, 0xFFE02040u, Hair::Long, Weapon::Staff},
    {"karen", Build::Human, 0xFF8850C0u, 0xFFF0D070u, 0xFF60E0FFu, Hair::Long, Weapon::Staff},
    {"ruzi", Build::Human, 0xFFF0F0F8u, 0xFFE04838u, 0xFF3050C0u, Hair::Long, Weapon::Sword},
    {"renis", Build::Human, 0xFF40A060u, 0xFF305828u, 0xFFE0F080u, Hair::Short, Weapon::Sword},
    {"irene", Build::Human, 0xFFC09048u, 0xFF704018u, 0xFFFFE060u, Hair::Hat, Weapon::Staff},
    {"blood", Build::Human, 0xFFC02820u, 0xFF401010u, 0xFFFFA030u, Hair::Spiky, Weapon::Fists, 1.15},
    {"berferm", Build::Human, 0xFF503070u, 0xFF201028u, 0xFFC080FFu, Hair::Horns, Weapon::Sword, 1.2},
    {"melfy", Build::Human, 0xFF4080E0u, 0xFFE0F0FFu, 0xFFA0E0FFu, Hair::Twin, Weapon::Staff, 0.9},
    {"milfy", Build::Human, 0xFFE06090u, 0xFF402030u, 0xFFFFC0E0u, Hair::Twin, Weapon::Staff, 0.9},
    {"arfildTrue", Build::Human, 0xFF806010u, 0xFF302008u, 0xFFFF4020u, Hair::Helmet, Weapon::Spear, 1.85},
    {"arfild", Build::Human, 0xFFD0B040u, 0xFF806020u, 0xFFFFFFFFu, Hair::Helmet, Weapon::Staff, 1.1},
    {"grachia", Build::Human, 0xFF303038u, 0xFF18181Cu, 0xFFB0FF60u, Hair::Hood, Weapon::Scythe, 1.15},
    {"morva", Build::Human, 0xFFE8F4F4u, 0xFF60C0C0u, 0xFF40A0FFu, Hair::Long, Weapon::Fists, 0.85},
    {"slime1", Build::Slime, 0xFF50C050u, 0xFF90F090u, 0xFF203020u},
    {"slime2", Build::Slime, 0xFF4080E0u, 0xFF90C0FFu, 0xFF102040u},
    {"slime_red", Build::Slime, 0xFFE04040u, 0xFFFF9090u, 0xFF401010u},
    {"slime_yellow", Build::Slime, 0xFFE0C030u, 0xFFFFF090u, 0xFF403010u},
    {"slime_bullet", Build::Slime, 0xFF50C050u, 0xFF90F090u, 0xFF203020u, Hair::Short, Weapon::Fists, 0.5},
    {"bee_purple", Build::Bee, 0xFF9050D0u, 0xFFE0E0FFu, 0xFF201028u},
    {"bee_red", Build::Bee, 0xFFE04030u, 0xFFE0E0FFu, 0xFF281010u},
    {"bee", Build::Bee, 0xFFF0C020u, 0xFFE0E0FFu, 0xFF201810u},
    {"snake_red", Build::Snake, 0xFFC03030u, 0xFFF0A040u, 0xFFFFE040u},
    {"snake", Build::Snake, 0xFF50A040u, 0xFFC0E060u, 0xFFFFE040u},
    {"doroS_blue", Build::Mud, 0xFF5070A0u, 0xFF304868u, 0xFFFFE060u},
    {"doroS", Build::Mud, 0xFF8A6238u, 0xFF5C4024u, 0xFFFFE060u},
    {"doro", Build::Mud, 0xFF8A6238u, 0xFF5C4024u, 0xFFFF6040u},
    {"dummy", Build::Flower, 0xFF40A040u, 0xFFF080C0u, 0xFFFFE040u},
    {"magician_dark", Build::Mage, 0xFF402050u, 0xFF201028u, 0xFFC060FFu, Hair::Hat, Weapon::Staff},
    {"magician_fire", Build::Mage, 0xFFC03020u, 0xFF601010u, 0xFFFFA020u, Hair::Hat, Weapon::Staff},
    {"magician_ice", Build::Mage, 0xFF60A0E0u, 0xFF205080u, 0xFFE0F8FFu, Hair::Hat, Weapon::Staff},
    {"magician_light", Build::Mage, 0xFFF0E0A0u, 0xFFA08020u, 0xFFFFFFFFu, Hair::Hat, Weapon::Staff},
    {"magician_wind", Build::Mage, 0xFF60C080u, 0xFF206040u, 0xFFE0FFE0u, Hair::Hat, Weapon::Staff},
    {"trap", Build::Trap, 0xFF707880u, 0xFFC0C8D0u, 0xFFFF4040u},
    {"mukade", Build::Centipede, 0xFFA04020u, 0xFFE0A040u, 0xFFFFE040u},
    {"centipede_blue", Build::Centipede, 0xFF3050A0u, 0xFF80C0F0u, 0xFFFFE040u},
    {"wolf_dark", Build::Wolf, 0xFF383040u, 0xFF201828u, 0xFFFF4040u},
    {"wolf", Build::Wolf, 0xFF9098A0u, 0xFF60686Eu, 0xFFFFE040u},
    {"ghost_black", Build::Ghost, 0xFF282030u, 0xFF101018u, 0xFFFF3030u},
    {"ghost_white", Build::Ghost, 0xFFF0F0FFu, 0xFFC0C0D8u, 0xFF3050C0u},
    {"ghost", Build::Ghost, 0xFFF0F0FFu, 0xFFC0C0D8u, 0xFF3050C0u},
    {"punch", Build::Mud, 0xFF8A6238u, 0xFF5C4024u, 0xFFFF6040u},
    {"needle", Build::Trap, 0xFF707880u, 0xFFC0C8D0u, 0xFFFF4040u},
    {"armnada", Build::Human, 0xFF607080u, 0xFF303840u, 0xFFFFE060u, Hair::Helmet, Weapon::Spear},
};

// poseOf finds it from the file name, one for a whole sheet. A builder that has no case for a pose
// draws its idle form.
enum class Pose { Stand, Walk, Dash, Jump, Fall, Hurt, Down, Strike, Cast, Soak };

// Drops the folders, then everything from the first dot on: "image/enemy/slime1_walk.png" gives
// "slime1_walk". A name without slash or dot passes through whole. The result is a view into the
// path, so it must not outlive the path's text.
std::string_view stemOf(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

// Returns the first row whose key begins the stem, so a key that begins another must stand after
// it: "doroS_blue", then "doroS", then "doro". Null means that no row fits, which the callers take
// as nothing to draw. "slime3" is such a case, since there is no plain "slime" row.
const Look* lookOf(std::string_view stem)
{
    for (const Look& look : kLooks) {
        if (stem.starts_with(look.key)) {
            return &look;
        }
    }
    return nullptr;
}

bool has(std::string_view stem, std::string_view word) { return stem.find(word) != std::string_view::npos; }

// The first matching word wins, so the order of the tests is part of the result. "jump_down" has
// to be tried before "jump", and a jump or dash that also holds "atk" is passed on to become a
// Strike. Walking has no such exception: "walk_atk" stays a Walk.
Pose poseOf(std::string_view stem)
{
    if (has(stem, "dead")) return Pose::Down;
    if (has(stem, "damage") || has(stem, "dmg")) return Pose::Hurt;
    if (has(stem, "jump_down")) return Pose::Fall;
    if (has(stem, "jump") && !has(stem, "atk")) return Pose::Jump;
    if (has(stem, "dash") && !has(stem, "atk")) return Pose::Dash;
    if (has(stem, "walk") || has(stem, "move")) return Pose::Walk;
    if (has(stem, "soak")) return Pose::Soak;
    // Must come before the strike words, because "skill" contains "kill" and would otherwise end
    // as a Strike.
    if (has(stem, "magic") || has(stem, "skill") || has(stem, "help") || has(stem, "liberate") || has(stem, "flare"))
        return Pose::Cast;
    if (has(stem, "atk") || has(stem, "attack") || has(stem, "tackle") || has(stem, "harai") || has(stem, "tuki") ||
        has(stem, "rengeki") || has(stem, "zan") || has(stem, "kill") || has(stem, "roll") || has(stem, "claw") ||
        has(stem, "break") || has(stem, "punch"))
        return Pose::Strike;
    // Names with none of the words, such as a plain idle sheet, stand.
    return Pose::Stand;
}

// The look in the shadow folder: the same build in darkness, eyes alight.
Look shadowOf(const Look& look)
{
    // Starts from a full copy, so build, hair style, weapon and size stay those of the lit figure.
    Look dark = look;
    // The added bits keep the first and third colour channel at 32 or more, so a dark body never
    // sinks to plain black, and they give it a violet tinge.
    dark.body = shade(look.body, 0.3) | 0x00200020u;
    dark.hair = shade(look.hair, 0.25);
    dark.accent = 0xFFFF3060u;
    return dark;
}

// A cell's place in its sheet, turned into two clocks. t runs once from start to end, for strikes
// and falls; phase goes round a circle and stops one step short of its start, so a looping sheet
// does not show the same moment twice in a row.
struct Frame {
    int32_t index = 0;
    int32_t count = 1;
    // With 5 frames it gives 0, 0.25, 0.5, 0.75 and 1. A lone frame gets the middle, which also
    // avoids dividing by zero and shows a strike at its height, since sin(t * PI) is then 1.
    double t() const { return count > 1 ? static_cast<double>(index) / (count - 1) : 0.5; }
    // Started a little way round, so that no two cells of a sheet share a
    // swing (a sine at 0 and half a turn, or at a sixth and five sixths of
    // one, would).
    double phase() const { return count > 1 ? 2.0 * PI * index / count + 0.3 : 0.0; }
};

// A limb's thickness against the figure's height.
constexpr double LIMB = 0.075;

// A humanoid facing left in the cell: feet on the cell's floor line.
void human(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double feet, double height)
{
    // The measures below are shares of H. Standing, the hip is 0.45 H above the feet, the neck
    // 0.75 and the head's centre 0.87; at H = 72 that is about 32, 54 and 63 pixels. y grows
    // downwards, so subtracting raises a point. drawHead relies on the 0.87.
    const double H = height * look.size;
    const double cx = cell.x + cell.width / 2.0;
    // A breath that follows the sheet, so that no two cells are alike.
    const double bob = std::sin(frame.phase()) * std::max(1.5, H * 0.02) * (frame.count > 1 ? 1 : 0);
    // The lying figure shares nothing with the standing skeleton, so it is drawn whole here and
    // leaves before limbs, hair style and weapon are worked out.
    if (pose == Pose::Down) {
        // Lying on the ground, head to the left, sinking as the sheet plays.
        const double y = feet - H * 0.08 + frame.t() * std::max(2.0, H * 0.05) * (frame.count > 1 ? 1 : 0);
        ellipse(image, cell, cx + H * 0.08, y, H * 0.38, H * 0.09, look.body);
        stroke(image, cell, {cx + H * 0.3, y}, {cx + H * 0.55, y + H * 0.02}, H * 0.08, shade(look.body, 0.7));
        ellipse(image, cell, cx - H * 0.36, y - H * 0.02, H * 0.12, H * 0.11, SKIN);
        ellipse(image, cell, cx - H * 0.38, y - H * 0.08, H * 0.14, H * 0.07, look.hair);
        fill(image, {static_cast<int32_t>(cx - H * 0.42), static_cast<int32_t>(y), 3, 1}, EYE);
        return;
    }
    // Negative lean tips the figure left, the way it faces; positive throws it back. Crouch is
    // taken off the hip's height, so Soak lowers the hip from 0.45 H to 0.27 H. A strike leans in
    // and comes back: -0.12 in mid-sheet and 0 at both ends.
    double lean = 0, crouch = 0;
    switch (pose) {
    case Pose::Dash: lean = -0.35; break;
    case Pose::Hurt: lean = 0.4; break;
    case Pose::Soak: crouch = 0.18; break;
    case Pose::Strike: lean = -0.12 * std::sin(frame.t() * PI); break;
    default: break;
    }
    const bool airborne = pose == Pose::Jump || pose == Pose::Fall;
    // A jump carries the hip higher frame by frame, up to 0.06 H on the last one; the tucked feet
    // keep their own fixed places.
    const double lift = pose == Pose::Jump ? H * 0.06 * frame.t() : 0;
    // The bob moves the hip, and through it the neck and head, but not the feet. The soles thus
    // stay on the floor and the legs take up the difference. Each joint is built on the one below,
    // so the lean adds up: for a dash at H = 72 the hip shifts about 1 pixel and the head about
    // 10.
    const Point hip{cx + lean * H * 0.05, feet - H * (0.45 - crouch) + bob - lift};
    const Point neck{hip.x + lean * H * 0.3, hip.y - H * 0.3};
    const Point head{neck.x + lean * H * 0.05, neck.y - H * 0.12};
    const double limb = H * LIMB;
    // Darker than the clothes, so that the arm and leg on the far side stand apart from the near
    // ones.
    const uint32_t back = shade(look.body, 0.65);

    // Legs: striding, tucked in the air, bent when crouching.
    Point footFront{cx - H * 0.07, feet}, footBack{cx + H * 0.07, feet};
    // Knees and feet are set apart from the hip, straight below the body, and the poses that
    // follow replace all four points together.
    Point kneeFront{cx - H * 0.06, feet - H * 0.22}, kneeBack{cx + H * 0.06, feet - H * 0.22};
    if (pose == Pose::Walk || pose == Pose::Dash) {
        // The feet go opposite ways by the same amount, at most about 11.5 pixels for a walk at H
        // = 72 and 15.8 for a dash. The knees follow at 0.6 of that, moved a little to the left so
        // that the legs bend forward.
        const double s = std::sin(frame.phase()) * H * (pose == Pose::Dash ? 0.22 : 0.16);
        footFront = {cx - s, feet}, footBack = {cx + s, feet};
        kneeFront = {cx - s * 0.6 - H * 0.03, feet - H * 0.22}, kneeBack = {cx + s * 0.6 - H * 0.03, feet - H * 0.22};
    } else if (pose == Pose::Jump) {
        footFront = {cx - H * 0.02, feet - H * 0.2}, footBack = {cx + H * 0.14, feet - H * 0.12};
        kneeFront = {cx - H * 0.16, feet - H * 0.3}, kneeBack = {cx + H * 0.02, feet - H * 0.28};
    } else if (pose == Pose::Fall) {
        footFront = {cx - H * 0.1, feet - H * 0.02}, footBack = {cx + H * 0.1, feet - H * 0.05};
        kneeFront = {cx - H * 0.08, feet - H * 0.25}, kneeBack = {cx + H * 0.09, feet - H * 0.25};
    } else if (pose == Pose::Soak) {
        footFront = {cx - H * 0.16, feet}, footBack = {cx + H * 0.12, feet};
        kneeFront = {cx - H * 0.2, feet - H * 0.15}, kneeBack = {cx + H * 0.14, feet - H * 0.12};
    }
    // The far leg goes in before the tunic and is partly covered by it, while the near leg is
    // drawn after the tunic. Swapping them would turn the figure's depth around.
    stroke(image, cell, hip, kneeBack, limb, back);
    stroke(image, cell, kneeBack, footBack, limb, back);

    // The arms by pose: the front one holds the weapon.
    const Point shoulder{neck.x, neck.y + H * 0.05};
    // Both hands hang beside the body here. Stand keeps these values, and the other upright poses
    // overwrite them in the switch.
    Point handBack{shoulder.x + H * 0.12, shoulder.y + H * 0.22};
    Point handFront{shoulder.x - H * 0.1, shoulder.y + H * 0.22};
    double swing = PI * 0.75;  // the weapon's angle, from straight up, forward (left) positive
    switch (pose) {
    // The angle runs from -90 degrees, straight behind, over the head to 108 degrees, ahead and a
    // little below level. A single-frame picture has t = 0.5 and so shows the weapon at 9 degrees,
    // almost upright.
    case Pose::Strike: {
        swing = -PI * 0.5 + frame.t() * PI * 1.1;
        const double reach = H * 0.3;
        // The hand circles the shoulder at the weapon's own angle, so arm and blade stay nearly in
        // line; the 0.9 flattens the circle slightly.
        handFront = {shoulder.x - reach * std::sin(swing), shoulder.y - reach * std::cos(swing) * 0.9};
        handBack = {shoulder.x + H * 0.16, shoulder.y + H * 0.1};
        break;
    }
    // Both hands are held over the shoulders and rise and sink together, between 0.10 H and 0.26 H
    // above them.
    case Pose::Cast: {
        const double rise = 0.18 + 0.08 * std::sin(frame.phase());
        handFront = {shoulder.x - H * 0.14, shoulder.y - H * rise};
        handBack = {shoulder.x + H * 0.08, shoulder.y - H * rise};
        swing = PI * 0.1;
        break;
    }
    case Pose::Jump:
    case Pose::Fall:
        handFront = {shoulder.x - H * 0.16, shoulder.y - H * 0.12};
        handBack = {shoulder.x + H * 0.16, shoulder.y - H * 0.1};
        swing = PI * 0.35;
        break;
    // Arms and weapon are thrown back, to the right, matching the positive lean of this pose.
    case Pose::Hurt:
        handFront = {shoulder.x + H * 0.05, shoulder.y - H * 0.18};
        handBack = {shoulder.x + H * 0.22, shoulder.y - H * 0.05};
        swing = -PI * 0.2;
        break;
    case Pose::Soak:
        handFront = {shoulder.x - H * 0.22, shoulder.y + H * 0.08};
        handBack = {shoulder.x - H * 0.18, shoulder.y + H * 0.12};
        swing = PI * 0.6;
        break;
    case Pose::Walk:
    case Pose::Dash: {
        // Takes the same phase as the legs but the other sign: when the front foot goes forward,
        // the front hand goes back. The weapon keeps its resting angle.
        const double s = std::sin(frame.phase()) * H * 0.12;
        handFront = {shoulder.x - H * 0.04 + s, shoulder.y + H * 0.2};
        handBack = {shoulder.x + H * 0.04 - s, shoulder.y + H * 0.2};
        break;
    }
    default: break;
    }
    // Drawn before hair and tunic, which then cover the far arm where they overlap.
    stroke(image, cell, shoulder, handBack, limb * 0.85, back);
    // Just the part below the head; the cap of hair on top follows after the face. It has to come
    // before the tunic, or it would hang in front of the clothes.
    if (look.style == Hair::Long || look.style == Hair::Twin) {
        // Hair falling down the back.
        const double sway = airborne ? -H * 0.05 : std::sin(frame.phase()) * H * 0.02;
        polygon(image, cell,
                {{head.x + H * 0.02, head.y - H * 0.08}, {head.x + H * 0.16, head.y + H * 0.02},
                 {head.x + H * 0.2 + sway, head.y + H * 0.3}, {head.x + H * 0.06, head.y + H * 0.2}},
                look.hair);
    }

    // The body: a tunic or dress widening to the hem.
    const double hem = hip.y + H * 0.1;
    // From 0.09 H either side at the neck to 0.15 H at the hem, which lies 0.1 H below the hip and
    // hides the top of the far leg.
    polygon(image, cell,
            {{neck.x - H * 0.09, neck.y}, {neck.x + H * 0.09, neck.y}, {hip.x + H * 0.15, hem}, {hip.x - H * 0.15, hem}},
            look.body);
    // The belt. The casts drop the fractions, and the minimum of 2 keeps it visible on small
    // figures, where 0.035 H would come to 1 pixel or none.
    fill(image, {static_cast<int32_t>(hip.x - H * 0.1), static_cast<int32_t>(hip.y - H * 0.06),
                 static_cast<int32_t>(H * 0.2), std::max(2, static_cast<int32_t>(H * 0.035))},
         look.accent);
    // Starts 0.05 H above the hem, inside the tunic, so that no gap opens between the clothes and
    // the leg when the hip bobs.
    stroke(image, cell, {hip.x, hem - H * 0.05}, kneeFront, limb, look.body == SKIN ? back : shade(look.body, 0.85));
    stroke(image, cell, kneeFront, footFront, limb, shade(look.body, 0.85));
    // The shoes are moved 0.03 H to the left of the ankles, so the toes point where the figure
    // faces.
    ellipse(image, cell, footFront.x - H * 0.03, footFront.y - H * 0.02, H * 0.05, H * 0.025, INK);
    ellipse(image, cell, footBack.x - H * 0.03, footBack.y - H * 0.02, H * 0.05, H * 0.025, INK);

    // The head, its hair or headgear, and an eye that looks ahead.
    const double r = H * 0.1;
    // The radius is a tenth of H, which drawHead counts on when it works out a figure from the
    // head it wants.
    ellipse(image, cell, head.x, head.y, r, r * 1.05, SKIN);
    // Hair and headgear lie over the bare head, and the eye is put on afterwards so that no style
    // can cover it.
    switch (look.style) {
    case Hair::Long:
    case Hair::Short:
        ellipse(image, cell, head.x + r * 0.15, head.y - r * 0.45, r * 1.05, r * 0.65, look.hair);
        break;
    case Hair::Twin:
        ellipse(image, cell, head.x + r * 0.1, head.y - r * 0.5, r * 1.05, r * 0.6, look.hair);
        ellipse(image, cell, head.x + r * 1.1, head.y - r * 0.2, r * 0.45, r * 0.8, look.hair);
        break;
    case Hair::Spiky:
        polygon(image, cell,
                {{head.x - r, head.y - r * 0.2}, {head.x - r * 0.6, head.y - r * 1.7}, {head.x - r * 0.1, head.y - r * 0.9},
                 {head.x + r * 0.4, head.y - r * 1.8}, {head.x + r * 0.6, head.y - r * 0.8}, {head.x + r * 1.3, head.y - r * 1.3},
                 {head.x + r, head.y}},
                look.hair);
        break;
    case Hair::Hood:
        // The hood first hides the whole head; the smaller skin ellipse after it opens the face
        // again, so these two calls cannot change places.
        ellipse(image, cell, head.x + r * 0.2, head.y - r * 0.1, r * 1.3, r * 1.3, look.hair);
        ellipse(image, cell, head.x - r * 0.2, head.y + r * 0.1, r * 0.7, r * 0.75, SKIN);
        break;
    case Hair::Helmet:
        ellipse(image, cell, head.x, head.y - r * 0.35, r * 1.1, r * 0.8, look.hair);
        polygon(image, cell, {{head.x - r * 0.2, head.y - r * 1.0}, {head.x + r * 0.4, head.y - r * 2.0}, {head.x + r * 0.5, head.y - r * 0.9}},
                look.accent);
        break;
    case Hair::Horns:
        ellipse(image, cell, head.x + r * 0.1, head.y - r * 0.45, r * 1.05, r * 0.6, look.hair);
        polygon(image, cell, {{head.x - r * 0.7, head.y - r * 0.7}, {head.x - r * 1.2, head.y - r * 1.9}, {head.x - r * 0.2, head.y - r * 0.9}},
                look.accent);
        polygon(image, cell, {{head.x + r * 0.5, head.y - r * 0.8}, {head.x + r * 1.1, head.y - r * 2.0}, {head.x + r * 0.9, head.y - r * 0.5}},
                look.accent);
        break;
    // The tallest headgear: its point is 2.6 head radii above the head's centre, about 1.13 H
    // above the feet. A figure of 72 pixels therefore needs some 81 pixels of room over the floor
    // line.
    case Hair::Hat:
        ellipse(image, cell, head.x, head.y - r * 0.6, r * 1.5, r * 0.3, look.hair);
        polygon(image, cell, {{head.x - r * 0.8, head.y - r * 0.6}, {head.x + r * 0.6, head.y - r * 2.6}, {head.x + r * 0.8, head.y - r * 0.6}},
                look.hair);
        break;
    }
    // A hurt figure gets two crossing strokes in place of its eye.
    if (pose == Pose::Hurt) {
        stroke(image, cell, {head.x - r * 0.65, head.y - r * 0.2}, {head.x - r * 0.3, head.y + r * 0.2}, std::max(1.5, r * 0.15), EYE);
        stroke(image, cell, {head.x - r * 0.65, head.y + r * 0.2}, {head.x - r * 0.3, head.y - r * 0.2}, std::max(1.5, r * 0.15), EYE);
    } else {
        // Left of the head's centre, since the figure faces left. The minimum radii keep the eye
        // from vanishing when the head is a few pixels wide.
        ellipse(image, cell, head.x - r * 0.45, head.y, std::max(1.0, r * 0.16), std::max(1.2, r * 0.24), EYE);
    }

    // The weapon and the front arm over everything.
    const double reach = H * (look.weapon == Weapon::Fists ? 0.0 : look.weapon == Weapon::Sword ? 0.45 : 0.55);
    // An angle of 0 points straight up and a positive one turns to the left. The resting 0.75 PI
    // gives a sine of 0.7 and a cosine of -0.7, so the tip lies ahead of the hand and below it.
    const Point tip{handFront.x - reach * std::sin(swing), handFront.y - reach * std::cos(swing)};
    switch (look.weapon) {
    case Weapon::Sword:
        stroke(image, cell, handFront, tip, std::max(2.0, H * 0.04), 0xFFE8F0FFu);
        stroke(image, cell, {handFront.x - H * 0.05, handFront.y}, {handFront.x + H * 0.05, handFront.y}, std::max(2.0, H * 0.03),
               look.accent);
        break;
    case Weapon::Staff:
    case Weapon::Spear: {
        // The shaft runs on behind the hand by 0.4 of its reach, so the figure grips it part of
        // the way up; in all it is 0.77 H long.
        const Point butt{handFront.x + reach * 0.4 * std::sin(swing), handFront.y + reach * 0.4 * std::cos(swing)};
        stroke(image, cell, butt, tip, std::max(2.0, H * 0.035), 0xFF806040u);
        if (look.weapon == Weapon::Spear) {
            // The spearhead goes on past the shaft by a fifth of the reach, along the same angle.
            polygon(image, cell, {{tip.x - H * 0.04, tip.y}, {tip.x - reach * 0.2 * std::sin(swing), tip.y - reach * 0.2 * std::cos(swing)}, {tip.x + H * 0.04, tip.y}},
                    0xFFE8F0FFu);
        } else {
            ellipse(image, cell, tip.x, tip.y, H * 0.05, H * 0.05, look.accent);
        }
        break;
    }
    case Weapon::Scythe:
        // The hand and the swing move just the upper end relative to the shoulder; the lower end
        // and the blade keep fixed offsets, the blade stretching to the right of the tip.
        stroke(image, cell, {handFront.x + H * 0.1, handFront.y + H * 0.2}, tip, std::max(2.0, H * 0.035), 0xFF504040u);
        polygon(image, cell, {{tip.x, tip.y}, {tip.x + H * 0.35, tip.y + H * 0.05}, {tip.x + H * 0.05, tip.y + H * 0.12}}, 0xFFD0D8E0u);
        break;
    case Weapon::Fists: break;
    }
    // Comes after the weapon so that the hand closes over the grip.
    stroke(image, cell, shoulder, handFront, limb * 0.9, look.body);
    ellipse(image, cell, handFront.x, handFront.y, limb * 0.55, limb * 0.55, SKIN);
    if (pose == Pose::Cast) {
        // The spell gathering over the raised hands.
        const double g = H * (0.05 + 0.07 * frame.t());
        // The ball swells from a radius of 0.05 H on the first frame to 0.12 H on the last, with a
        // white core half as wide.
        ellipse(image, cell, handFront.x - H * 0.02, handFront.y - H * 0.12, g, g, look.accent);
        ellipse(image, cell, handFront.x - H * 0.02, handFront.y - H * 0.12, g * 0.5, g * 0.5, 0xFFFFFFFFu);
    }
}

// A slime is one ellipse that changes its proportions. The width handed in is that of a slime of
// size 1 at rest, and feet is the row its underside touches.
void slime(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double feet, double width)
{
    const double cx = cell.x + cell.width / 2.0;
    // A 64-pixel cell passes in a width of 28.8, so at size 1 the slime is about 29 pixels wide
    // and 18 high.
    double w = width * look.size, h = width * 0.62 * look.size, dx = 0, up = 0;
    const double squash = std::sin(frame.phase());
    // Whenever one side grows the other shrinks, which makes the body look soft instead of scaled.
    // A strike moves forward steadily by a quarter of the width while it hops: up is 0 at the
    // first and last frame and greatest halfway.
    switch (pose) {
    case Pose::Strike: dx = -width * 0.25 * frame.t(); up = width * 0.25 * std::sin(frame.t() * PI); w *= 1.15; h *= 0.85; break;
    case Pose::Hurt: w *= 1.25; h *= 0.6; break;
    case Pose::Down: w *= 1.4; h *= 0.35; break;
    default: w *= 1.0 + 0.08 * squash; h *= 1.0 - 0.08 * squash; break;
    }
    // Worked out after the height has changed, so that the underside stays on the ground however
    // flat the slime is; a hop alone lifts it.
    const double cy = feet - h / 2 - up;
    ellipse(image, cell, cx + dx, cy, w / 2, h / 2, look.body);
    ellipse(image, cell, cx + dx + w * 0.15, cy - h * 0.22, w * 0.14, h * 0.12, look.hair);
    // Eye size, which follows the width after the squash but never falls under 1.5 pixels.
    const double e = std::max(1.5, w * 0.06);
    // Hurt or beaten, each round eye turns into one slanted line.
    if (pose == Pose::Hurt || pose == Pose::Down) {
        stroke(image, cell, {cx + dx - w * 0.3, cy - e}, {cx + dx - w * 0.18, cy + e}, std::max(1.5, e * 0.6), look.accent);
        stroke(image, cell, {cx + dx - w * 0.05, cy - e}, {cx + dx + w * 0.07, cy + e}, std::max(1.5, e * 0.6), look.accent);
    } else {
        ellipse(image, cell, cx + dx - w * 0.24, cy - h * 0.05, e, e * 1.4, look.accent);
        ellipse(image, cell, cx + dx - w * 0.02, cy - h * 0.05, e, e * 1.4, look.accent);
        if (pose == Pose::Strike) {
            ellipse(image, cell, cx + dx - w * 0.15, cy + h * 0.2, w * 0.12, h * 0.1, 0xFF401010u);
        }
    }
}

// The bee is placed by the middle of its cell and has no ground line, as it stays in the air. Its
// measures are shares of the cell's shorter side, and the whole body rises and sinks by a
// twentieth of that.
void bee(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame)
{
    const double s = std::min(cell.width, cell.height);
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0 + std::sin(frame.phase()) * s * 0.05;
    // The wing has two positions, taken in turn by even and odd frames, instead of following the
    // phase.
    const double flap = (frame.index % 2 == 0) ? 0.35 : 0.15;
    ellipse(image, cell, cx + s * 0.05, cy - s * flap, s * 0.18, s * 0.12, withAlpha(look.hair, 255));
    ellipse(image, cell, cx + s * 0.18, cy + s * 0.02, s * 0.22, s * 0.16, look.body);
    for (int i = 0; i < 2; ++i) {
        // The stripes are laid on the hind body before the head is drawn. At least 1 pixel wide,
        // they survive in small cells.
        fill(image, {static_cast<int32_t>(cx + s * (0.1 + i * 0.12)), static_cast<int32_t>(cy - s * 0.14), std::max(1, static_cast<int32_t>(s * 0.05)),
                     static_cast<int32_t>(s * 0.3)},
             look.accent);
    }
    ellipse(image, cell, cx - s * 0.14, cy - s * 0.02, s * 0.14, s * 0.13, look.body);
    ellipse(image, cell, cx - s * 0.19, cy - s * 0.05, s * 0.04, s * 0.05, look.accent);
    const bool stinging = pose == Pose::Strike;
    // The sting trails behind at rest; in a strike the same root point is kept and the end swings
    // down under the body.
    stroke(image, cell, {cx + s * 0.38, cy + s * 0.04}, {cx + s * (stinging ? 0.3 : 0.46), cy + s * (stinging ? 0.3 : 0.1)}, std::max(1.5, s * 0.05),
           look.accent);
    if (pose == Pose::Hurt) {
        stroke(image, cell, {cx - s * 0.25, cy - s * 0.1}, {cx - s * 0.13, cy + s * 0.02}, 1.5, 0xFFFFFFFFu);
    }
}

void snake(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double ground)
{
    // A snake coiled on the ground with its neck raised, as tall as its body
    // (42 pixels from the ground up); the sheet sways the neck, a strike
    // throws the head forward. Coordinates from the body's position, which
    // lies 27 pixels above the ground.
    const double h = std::min<double>(cell.height, 64) / 64.0;
    // The 27 is the snake's entry in the footing table, so in a cell of 64 pixels or more the
    // position falls on the cell's centre. Lower cells shrink the whole snake by h.
    const double cx = cell.x + cell.width / 2.0, cy = ground - 27 * h;
    // Turns offsets in full-size pixels into places in the picture. Points made with it are
    // already scaled, while radii and widths still have to be multiplied by h.
    const auto at = [&](double x, double y) { return Point{cx + x * h, cy + y * h}; };
    const double sway = std::sin(frame.phase()) * 3;
    // strike grows from 0 to 1 and goes back to 0 within the sheet; rear is simply on while hurt.
    // Both feed the same head and neck formulas below.
    double strike = 0, rear = 0;
    if (pose == Pose::Strike) {
        strike = std::sin(frame.t() * PI);
    } else if (pose == Pose::Hurt) {
        rear = 1;
    }
    const uint32_t belly = look.hair, dark = shade(look.body, 0.8);
    // The tail trailing behind, thinning to its tip, on the ground.
    for (int i = 5; i >= 0; --i) {
        // u is 0 at the root of the tail and 1 at its tip. The loop starts at the tip so that each
        // thicker piece overlaps the thinner one behind it.
        const double u = i / 5.0;
        const double r = 7 - 3.5 * u;
        // Taking the radius off the ground row rests each piece on it, and the ripple can only
        // lift. It is scaled by u: none at the root, up to 1.5 pixels at the tip.
        const Point p = at(26 + 30 * u, 27 - r - std::abs(std::sin(u * PI * 2 + frame.phase())) * 1.5 * u);
        ellipse(image, cell, p.x, p.y, r * h, r * h, i % 2 ? look.body : dark);
    }
    // The coils, the lower one resting on the ground.
    const auto coil = [&](double x, double y, double rx, double ry, uint32_t colour) {
        const Point p = at(x, y);
        ellipse(image, cell, p.x, p.y, rx * h, ry * h, colour);
    };
    // Its centre 17 and half height 10 make 27, the ground line. The upper coils are drawn later
    // and follow a third of the neck's sway, whereas this one stays still.
    coil(6, 17, 25, 10, look.body);
    coil(6, 20, 18, 4, dark);
    coil(2 + sway * 0.3, 6, 19, 8, dark);
    coil(2 + sway * 0.3, 5, 14, 4, look.body);
    // The neck rising from the coils, and the head.
    const Point neckBase = at(-6 + sway * 0.3, 4);
    // At rest and without sway the head's top is at -17, the upper edge of SNAKE_BODY in
    // EnemyBody.cpp. At the height of a strike the head is 20 pixels further left and 8 lower;
    // when hurt it pulls 10 back and 6 up.
    const Point head = at(-22 + sway - 20 * strike + 10 * rear, -10 + 8 * strike - 6 * rear);
    const Point bend = at(-12 + sway * 0.6 - 6 * strike + 6 * rear, -4 + 4 * strike);
    // Two strokes that share the bend, 12 and then 10 wide, so the neck thins towards the head.
    stroke(image, cell, neckBase, bend, 12 * h, look.body);
    stroke(image, cell, bend, head, 10 * h, look.body);
    // Moved 3 pixels to the left, which puts the pale belly on the neck's front edge.
    stroke(image, cell, {neckBase.x - 3 * h, neckBase.y}, {bend.x - 3 * h, bend.y}, 4 * h, belly);
    ellipse(image, cell, head.x - 2 * h, head.y, 10 * h, 7 * h, look.body);
    ellipse(image, cell, head.x - 5 * h, head.y - 2 * h, 2.5 * h, 2.5 * h, look.accent);
    if (pose == Pose::Strike) {
        stroke(image, cell, {head.x - 11 * h, head.y + 2 * h}, {head.x - 18 * h, head.y + 4 * h}, 1.5, 0xFFE03040u);
    }
}

void mud(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double ground)
{
    // A hulking mound of mud: a wide base on the ground, its back heaped up
    // behind, its head thrust forward; one fist hangs before it, and in the
    // punch it flies out 87 pixels ahead. Every kind has the same body (120
    // pixels tall, 64 of them below its position), so every kind is drawn at
    // that size, in pixels from the position.
    const double cx = cell.x + cell.width / 2.0, cy = ground - 64;
    // Widens and narrows the back by up to 2 pixels. The frame is used nowhere else in this
    // builder, so this is all that tells the cells of a sheet apart.
    const double wobble = std::sin(frame.phase()) * 2;
    // The parts follow the lean by different shares: the back by half, the chest by 0.8, the head
    // in full and the base not at all, so the mound bends over a fixed foot.
    const double lean = pose == Pose::Hurt ? 8 : pose == Pose::Strike ? -6 : 0;
    const auto blob = [&](double x, double y, double rx, double ry, uint32_t colour) {
        ellipse(image, cell, cx + x, cy + y, rx, ry, colour);
    };
    const uint32_t dark = look.hair, wet = shade(look.body, 1.25);
    // Half height 15 about row 49 ends at 64, exactly on the ground line, which is 64 pixels under
    // the position.
    blob(6, 49, 54, 15, look.body);
    blob(18 + lean * 0.5, 6, 32 + wobble, 52, look.body);
    blob(-2 + lean * 0.8, -16, 26, 22, look.body);
    // Lumps and a wet sheen in the mud.
    blob(32 + lean * 0.5, -22, 8, 10, dark);
    blob(10, 32, 11, 7, dark);
    blob(42, 44, 9, 6, dark);
    blob(-32, 54, 9, 5, dark);
    blob(24 + lean * 0.5, -34, 6, 4, wet);
    // The back arm.
    blob(46 + lean * 0.5, 16, 10, 12, dark);
    // The head, and the front arm over it all.
    const double hx = -20 + lean, hy = -31 + (pose == Pose::Hurt ? -4 : 0);
    blob(hx, hy, 22, 21, look.body);
    blob(hx + 6, hy - 12, 9, 5, wet);
    Point fist{-36, 18};
    double fistSize = 12;
    // Every frame of a strike shows the fist fully out. With its radius of 19 it reaches 106
    // pixels to the left of the cell's middle, so a cell needs about 212 pixels of width to hold
    // it.
    if (pose == Pose::Strike) {
        fist = {-87, 3};
        fistSize = 19;
    } else if (pose == Pose::Hurt) {
        fist = {-46, -50};
    }
    // The arm thick at the shoulder, narrowing to the wrist.
    const Point shoulder{cx - 10 + lean, cy - 8}, hand{cx + fist.x, cy + fist.y};
    // Halfway between shoulder and hand, then 4 pixels lower, so the heavy arm sags a little.
    const Point elbow{(shoulder.x + hand.x) / 2, (shoulder.y + hand.y) / 2 + 4};
    stroke(image, cell, shoulder, elbow, 20, look.body);
    stroke(image, cell, elbow, hand, 15, look.body);
    // After both arm strokes, so the fist covers the end of the wrist.
    blob(fist.x, fist.y, fistSize, fistSize * 0.9, dark);
    if (pose == Pose::Hurt) {
        // Two crossing strokes for each eye, around the same places as the open eyes in the other
        // branch.
        for (double ex : {hx - 11, hx + 2}) {
            stroke(image, cell, {cx + ex - 4, cy + hy - 7}, {cx + ex + 4, cy + hy + 1}, 2, look.accent);
            stroke(image, cell, {cx + ex - 4, cy + hy + 1}, {cx + ex + 4, cy + hy - 7}, 2, look.accent);
        }
    } else {
        blob(hx - 11, hy - 3, 4, 5, look.accent);
        blob(hx + 2, hy - 3, 4, 5, look.accent);
    }
    blob(hx - 6, hy + 10, pose == Pose::Strike ? 8 : 6, pose == Pose::Strike ? 5 : 2.5, INK);
}

void flower(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double feet)
{
    const double s = std::min(cell.width, cell.height);
    const double cx = cell.x + cell.width / 2.0;
    // The foot of the stalk stays put and its top alone is moved. Walking sways it three times as
    // far as the other poses.
    const double sway = (pose == Pose::Walk ? 0.12 : 0.04) * std::sin(frame.phase()) * s;
    const Point top{cx + sway, feet - s * 0.55};
    // The stalk's round foot stops on the ground line.
    const double stalk = std::max(2.0, s * 0.06);
    // Half the stalk's thickness is taken off, as the stroke's round end reaches that far past its
    // last point.
    stroke(image, cell, {cx, feet - stalk / 2}, top, stalk, look.body);
    ellipse(image, cell, cx - s * 0.1, feet - s * 0.2, s * 0.1, s * 0.05, look.body);
    ellipse(image, cell, cx + s * 0.1, feet - s * 0.28, s * 0.1, s * 0.05, look.body);
    // How far the petals stand from the middle: 0.16 at rest, drawn in to 0.1 when hurt, and in a
    // strike opening from 0.2 to 0.3 over the sheet.
    const double open = pose == Pose::Strike ? 0.2 + 0.1 * frame.t() : pose == Pose::Hurt ? 0.1 : 0.16;
    for (int i = 0; i < 6; ++i) {
        // Six petals, 60 degrees apart, all turned together by a fifth of the phase, so the
        // blossom rotates slowly from cell to cell.
        const double a = i * PI / 3 + frame.phase() * 0.2;
        ellipse(image, cell, top.x + std::cos(a) * s * open, top.y + std::sin(a) * s * open, s * 0.09, s * 0.09, look.hair);
    }
    ellipse(image, cell, top.x, top.y, s * 0.1, s * 0.1, look.accent);
    ellipse(image, cell, top.x - s * 0.04, top.y - s * 0.01, s * 0.02, s * 0.03, INK);
}

void mage(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double feet, double height)
{
    const double H = height;
    const double cx = cell.x + cell.width / 2.0;
    // The robe's hem floats up from the ground and settles back on it.
    const double hover = (1.0 - std::cos(frame.phase())) / 2 * H * 0.03;
    // The hover lies between 0 and 0.03 H, so the hem may leave the ground but cannot sink below
    // it. All the later parts hang on y0 and float along.
    const double y0 = feet - hover;
    polygon(image, cell, {{cx, y0 - H * 0.7}, {cx + H * 0.25, y0}, {cx - H * 0.25, y0}}, look.body);
    ellipse(image, cell, cx - H * 0.02, y0 - H * 0.68, H * 0.1, H * 0.1, SKIN);
    ellipse(image, cell, cx - H * 0.07, y0 - H * 0.68, H * 0.025, H * 0.035, EYE);
    ellipse(image, cell, cx, y0 - H * 0.75, H * 0.2, H * 0.05, look.hair);
    // The hat's point is 1.05 H above the hem. In a 64-pixel cell H is 54.4 and the ground row 63,
    // so the point comes to about 6 pixels under the cell's top.
    polygon(image, cell, {{cx - H * 0.12, y0 - H * 0.76}, {cx + H * 0.12, y0 - H * 1.05}, {cx + H * 0.12, y0 - H * 0.76}}, look.hair);
    // Both poses count as casting: a stem that begins with "magician" also contains "magic", which
    // poseOf turns into Cast unless an earlier word matches.
    const bool casting = pose == Pose::Strike || pose == Pose::Cast;
    const Point hand{cx - H * (casting ? 0.28 : 0.18), y0 - H * (casting ? 0.55 : 0.35)};
    stroke(image, cell, {hand.x + H * 0.04, hand.y + H * 0.32}, {hand.x - H * 0.02, hand.y - H * 0.2}, std::max(2.0, H * 0.04), 0xFF806040u);
    // While casting, the orb grows from 0.09 H to 0.13 H as the sheet plays; otherwise it keeps
    // one size.
    ellipse(image, cell, hand.x - H * 0.02, hand.y - H * 0.22, H * (casting ? 0.09 + 0.04 * frame.t() : 0.06),
            H * (casting ? 0.09 + 0.04 * frame.t() : 0.06), look.accent);
    if (pose == Pose::Hurt) {
        stroke(image, cell, {cx - H * 0.1, y0 - H * 0.72}, {cx - H * 0.04, y0 - H * 0.64}, 1.5, EYE);
    }
}

// Neither pose nor frame comes in, so all cells of a trap sheet look alike. The name decides the
// shape, and the parts are placed by shares of the cell instead of a footing.
void trap(Image& image, const Box& cell, const Look& look, std::string_view stem)
{
    const double w = cell.width, h = cell.height;
    const Box box{cell.x + static_cast<int32_t>(w * 0.15), cell.y + static_cast<int32_t>(h * 0.45), static_cast<int32_t>(w * 0.7),
                  static_cast<int32_t>(h * 0.4)};
    if (has(stem, "needle")) {
        // The turned-over strip hangs: its base on top, its points down.
        const bool hanging = has(stem, "needleR");
        // Both edges are shares of the cell's height from its top: a hanging strip goes from 0.15
        // down to 0.7, a standing one from 0.85 up to 0.3.
        const double base = hanging ? 0.15 : 0.85;
        const double tip = hanging ? 0.7 : 0.3;
        // The centres run from 0.12 to 0.88 of the width, and with 0.08 either side the row keeps
        // 0.04 free at both ends.
        for (int i = 0; i < 5; ++i) {
            const double x = cell.x + w * (0.12 + i * 0.19);
            polygon(image, cell, {{x - w * 0.08, cell.y + h * base}, {x, cell.y + h * tip}, {x + w * 0.08, cell.y + h * base}}, look.hair);
        }
        // The plate touches the spikes' base in either case: it covers 0.05 to 0.15 of the height
        // when hanging and 0.85 to 0.95 when standing.
        fill(image, {cell.x + 2, cell.y + static_cast<int32_t>(h * (hanging ? 0.05 : 0.85)), cell.width - 4, static_cast<int32_t>(h * 0.1)}, look.body);
        return;
    }
    roundedBox(image, box, 4, look.body);
    // A call of the drawing helper. The other builders have a parameter of this name, which would
    // hide it; this one has none.
    frame(image, box, 2, look.hair);
    ellipse(image, cell, box.x + box.width / 2.0, box.y + box.height / 2.0, box.height * 0.25, box.height * 0.25, look.accent);
    // Four spikes on the box's upper edge, centred at 0.12, 0.37, 0.62 and 0.87 of its width.
    if (has(stem, "trap1")) {
        for (int i = 0; i < 4; ++i) {
            const double x = box.x + box.width * (0.12 + i * 0.25);
            polygon(image, cell, {{x - 5, static_cast<double>(box.y)}, {x, box.y - h * 0.2}, {x + 5, static_cast<double>(box.y)}}, look.hair);
        }
    }
}

void centipede(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double ground)
{
    // A great centipede, its hind segments crawling on the ground and its
    // fore part reared up over them, as tall as its body (74 pixels); a
    // strike throws the head forward and down. Coordinates from the body's
    // position, 61 pixels above the ground.
    const double k = std::min<double>(cell.height, 128) / 128.0;
    // The 61 is the centipede's entry in the footing table, so in cells of 128 pixels or more the
    // position is the cell's centre; lower cells scale everything by k.
    const double cx = cell.x + cell.width / 2.0, cy = ground - 61 * k;
    struct Segment {
        double x, y, r;
    };
    // Head first, tail last: offsets from the position and a radius, in full-size pixels. The loop
    // indexes this array by the segments constant, so the two must agree.
    constexpr Segment body[] = {{-12, 2, 13}, {-6, 18, 14}, {4, 31, 15}, {16, 41, 15},
                                {30, 46, 14}, {43, 48, 12}, {54, 50, 10}};
    const double strike = pose == Pose::Strike ? std::sin(frame.t() * PI) : 0;
    const double curl = pose == Pose::Hurt ? 1 : 0;
    constexpr int segments = 7;
    // Goes from the tail to the head, so each segment covers the one behind it and the head lies
    // on top.
    for (int i = segments - 1; i >= 0; --i) {
        const double u = static_cast<double>(i) / (segments - 1);
        const double raised = 1.0 - u;  // how far the segment is off the ground
        // 1.0 - raised is u again, so the ripple is 0 at the head and reaches 2 pixels at the
        // tail.
        const double crawl = std::sin(u * PI * 3 + frame.phase()) * 2 * (1.0 - raised);
        // The square keeps a strike in the fore part. At its height the head moves 16 pixels
        // forward and 10 down, the middle segment, with raised at 0.5, just 4 and 2.5, and the
        // tail not at all. Being hurt fades evenly along the body instead.
        const double x = cx + (body[i].x - 16 * strike * raised * raised + 8 * curl * raised) * k;
        const double y = cy + (body[i].y + crawl + 10 * strike * raised * raised - 6 * curl * raised) * k;
        const double r = body[i].r * k;
        // Legs down to the ground from the low segments, dangling from the
        // raised ones; their round ends stop on the ground line.
        const double legSwing = std::sin(frame.phase() + i) * r * 0.5;
        // The first three segments are more than half raised and their legs hang free; from the
        // fourth on, where raised is exactly 0.5, the legs reach the ground.
        const double reach = raised > 0.5 ? y + r * 1.3 : ground - 1;
        stroke(image, cell, {x, y}, {x - r * 0.7 + legSwing, reach}, 2 * k + 0.5, INK);
        stroke(image, cell, {x, y}, {x + r * 0.7 - legSwing, reach}, 2 * k + 0.5, INK);
        ellipse(image, cell, x, y, r, r * 0.85, i == 0 ? shade(look.body, 1.2) : look.body);
        ellipse(image, cell, x + r * 0.1, y - r * 0.35, r * 0.55, r * 0.25, look.hair);
        // The eye, two feelers and a jaw, put on in the last pass of the loop, when all other
        // segments are in place.
        if (i == 0) {
            ellipse(image, cell, x - r * 0.45, y - r * 0.15, r * 0.2, r * 0.2, look.accent);
            stroke(image, cell, {x - r * 0.5, y - r * 0.6}, {x - r * 1.2, y - r * 1.7}, 1.5, INK);
            stroke(image, cell, {x - r * 0.1, y - r * 0.8}, {x - r * 0.5, y - r * 1.9}, 1.5, INK);
            stroke(image, cell, {x - r * 0.8, y + r * 0.4}, {x - r * 1.3, y + r * 0.8}, 2, INK);
        }
    }
}

void wolf(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double feet)
{
    // The wolf grows with its cell up to 64 pixels and no further. All its parts are shares of
    // this value.
    const double h = std::min<double>(cell.height, 64);
    const double cx = cell.x + cell.width / 2.0;
    const double run = std::sin(frame.phase()) * h * 0.3;
    // One bound in a strike, off the ground and back, 16 pixels at the highest for h = 64.
    const double leap = pose == Pose::Strike ? h * 0.25 * std::sin(frame.t() * PI) : 0;
    const double by = feet - h * 0.45 - leap;
    // Two legs, one at each end, swinging against each other. In a bound the feet rise half as far
    // as the body, so the legs stretch.
    for (int i = 0; i < 2; ++i) {
        const double x = cx + (i == 0 ? -h * 0.55 : h * 0.55);
        stroke(image, cell, {x, by}, {x + (i == 0 ? run : -run) * 0.5, feet - leap * 0.5}, std::max(2.0, h * 0.12), shade(look.body, 0.8));
    }
    ellipse(image, cell, cx, by, h * 0.85, h * 0.28, look.body);
    stroke(image, cell, {cx + h * 0.8, by - h * 0.05}, {cx + h * 1.3, by - h * 0.25 + run * 0.2}, std::max(2.0, h * 0.12), look.hair);
    const Point head{cx - h * 0.95, by - h * 0.12};
    ellipse(image, cell, head.x, head.y, h * 0.3, h * 0.24, look.body);
    // The snout ends 1.55 h left of the cell's middle, about 99 pixels for h = 64, which is the
    // furthest the wolf reaches.
    polygon(image, cell, {{head.x - h * 0.15, head.y + h * 0.02}, {head.x - h * 0.6, head.y + h * 0.1}, {head.x - h * 0.15, head.y + h * 0.2}},
            look.body);
    polygon(image, cell, {{head.x, head.y - h * 0.15}, {head.x + h * 0.08, head.y - h * 0.4}, {head.x + h * 0.18, head.y - h * 0.12}}, look.hair);
    ellipse(image, cell, head.x - h * 0.1, head.y - h * 0.04, std::max(1.0, h * 0.05), std::max(1.0, h * 0.05), look.accent);
    if (pose == Pose::Strike) {
        stroke(image, cell, {head.x - h * 0.55, head.y + h * 0.12}, {head.x - h * 0.3, head.y + h * 0.15}, 1.5, 0xFFFFFFFFu);
    }
}

void ghost(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, double feet, double height)
{
    const double H = height;
    // A striking ghost drifts forward over the sheet, up to a quarter of its height; eyes, body
    // and fringe all hang on cx and go with it.
    const double cx = cell.x + cell.width / 2.0 + (pose == Pose::Strike ? -H * 0.25 * frame.t() : 0);
    const double top = feet - H * 0.95 + std::sin(frame.phase()) * H * 0.05;
    ellipse(image, cell, cx, top + H * 0.3, H * 0.3, H * 0.3, look.body);
    // Starts at the widest row of the round head and has the same width, so the sides run straight
    // down without a step.
    fill(image, {static_cast<int32_t>(cx - H * 0.3), static_cast<int32_t>(top + H * 0.3), static_cast<int32_t>(H * 0.6), static_cast<int32_t>(H * 0.4)},
         look.body);
    for (int i = 0; i < 4; ++i) {
        const double x = cx - H * 0.3 + H * 0.15 * (i + 0.5);
        // Neighbouring lobes of the fringe differ by 0.04 H, and adding the frame's index swaps
        // high and low ones from cell to cell, which makes the hem flutter.
        ellipse(image, cell, x, top + H * 0.7 + (i + frame.index) % 2 * H * 0.04, H * 0.075, H * 0.08, look.body);
    }
    const uint32_t eye = pose == Pose::Hurt ? 0xFFFFFFFFu : look.accent;
    ellipse(image, cell, cx - H * 0.14, top + H * 0.28, H * 0.05, H * 0.08, eye);
    ellipse(image, cell, cx + H * 0.02, top + H * 0.28, H * 0.05, H * 0.08, eye);
    if (pose == Pose::Strike || pose == Pose::Cast) {
        ellipse(image, cell, cx - H * 0.07, top + H * 0.48, H * 0.08, H * 0.06 + H * 0.04 * frame.t(), INK);
    }
}

// Where each body stands: how far below the centre of its pictures its feet
// are. A stage draws every picture centred on its body's position, so the
// feet of a picture stand on the floor only when they rest on this line.
// Longer keys first, so "ruzi_help" is not taken for "ruzi".
struct Footing {
    // Matched against the beginning of the stem, the first fit winning, as in the look table.
    std::string_view key;
    int32_t feet;
};

// For slime, snake, doro, dummy, magician, mukade, centipede, wolf and trap_generator the numbers
// equal the foot offsets in EnemyBody.cpp. If one side changes alone, those pictures sink into the
// floor or float above it.
constexpr Footing kFootings[] = {
    {"ruzi_help", 48}, {"ruzi", 50},      {"kurokaren", 48}, {"karen", 48},    {"renis_help", 48},
    {"renis", 49},     {"irene", 49},     {"blood", 48},     {"berferm", 49},  {"melfy", 49},
    {"milfy", 49},     {"arfildTrue", 66}, {"arfild", 49},   {"grachia", 49},  {"morva", 48},
    {"slime", 15},     {"snake", 27},     {"doro", 64},      {"dummy", 26},    {"magician", 31},
    {"mukade", 61},    {"centipede", 61}, {"wolf", 16},      {"trap_generator", 20},
};

// The row below a standing figure's lowest pixel: the body's foot line, or
// for a body no footing names (the fliers) a share of the cell's height.
double groundOf(const Box& cell, std::string_view stem, double share)
{
    for (const Footing& footing : kFootings) {
        if (stem.starts_with(footing.key)) {
            // Measured from the centre, so the cell's size does not matter: "ruzi" in a 128-pixel
            // cell at y = 0 stands on row 64 + 50 = 114.
            return cell.y + cell.height / 2.0 + footing.feet;
        }
    }
    return cell.y + cell.height * share;
}

// The heroine's height: her body stands 70 pixels from head to feet. Taller
// cells do not make taller people; only a look's size does.
constexpr double HEROINE_HEIGHT = 72;
// The smallest of three limits. A cell of 128 by 128 gives 71.68, one of 64 by 64 gives 35.84, and
// a 256-pixel cell stops at 72. The look's own size is multiplied in later, by human.
double figureHeight(const Box& cell) { return std::min({cell.height * 0.56, cell.width * 0.9, HEROINE_HEIGHT}); }

void drawOne(Image& image, const Box& cell, const Look& look, Pose pose, Frame frame, std::string_view stem)
{
    // The share the heroine's 50 pixels make of her 128-pixel cell.
    const auto ground = [&](double share) { return groundOf(cell, stem, share); };
    // Used when the stem has no footing. For 128 pixels 0.89 gives row 113.9, nearly the 114 of
    // the heroine's own footing.
    const double heroineShare = cell.height >= 96 ? 0.89 : 0.74;
    switch (look.build) {
    case Build::Human: {
        // The soles rest on the ground: the legs end half a limb above it.
        const double H = figureHeight(cell);
        // H goes in without the look's size, because human applies it; the correction for the
        // soles needs the real height and so multiplies here as well. For H = 71.68 and size 1 it
        // is about 2.7 pixels.
        human(image, cell, look, pose, frame, ground(heroineShare) - H * look.size * LIMB / 2, H);
        break;
    }
    case Build::Slime:
        slime(image, cell, look, pose, frame, ground(heroineShare), std::min(cell.width, cell.height) * 0.45);
        break;
    case Build::Bee: bee(image, cell, look, pose, frame); break;
    case Build::Snake: snake(image, cell, look, pose, frame, ground(0.95)); break;
    case Build::Mud: mud(image, cell, look, pose, frame, ground(0.95)); break;
    case Build::Flower: flower(image, cell, look, pose, frame, ground(0.95)); break;
    case Build::Mage: mage(image, cell, look, pose, frame, ground(0.95), cell.height * 0.85); break;
    case Build::Trap: trap(image, cell, look, stem); break;
    case Build::Centipede: centipede(image, cell, look, pose, frame, ground(0.9)); break;
    case Build::Wolf: wolf(image, cell, look, pose, frame, ground(0.98)); break;
    // Ghosts have no footing and are placed by their cell: lower edge at 0.9 of its height, 0.8 of
    // it tall.
    case Build::Ghost: ghost(image, cell, look, pose, frame, cell.y + cell.height * 0.9, cell.height * 0.8); break;
    }
}

}  // namespace

// Draws all cells of a character or enemy picture. False means that nothing was drawn and the
// caller has to find another way. Here ground is the picture's background colour, handed on to
// outline, and not a row as in the builders.
bool drawFigureSheet(const PictureEntry& entry, Image& image, uint32_t ground)
{
    // A stage talk's faces are named after their character, but they are
    // its portrait, not a sheet of its figure at the stage's size: drawn so,
    // they would stand in the room as more copies of the character.
    if ((entry.art != Art::Character && entry.art != Art::Enemy) || entry.path.starts_with("image/talk/")) {
        return false;
    }
    const std::string_view stem = stemOf(entry.path);
    // An unknown name is no error; the picture is left untouched.
    const Look* found = lookOf(stem);
    if (found == nullptr) {
        return false;
    }
    // The folder, not the file name, makes a figure a shadow, so the same stem serves both.
    const Look look = entry.path.find("/shadow/") != std::string_view::npos ? shadowOf(*found) : *found;
    const Pose pose = poseOf(stem);
    // Other cuts, the two-state ones included, are drawn as one figure over the whole picture. For
    // these three the entry must give a cell size above 0, since the width is divided by it below.
    const bool sheet = entry.cut == Cut::Sheet || entry.cut == Cut::AutoSheet || entry.cut == Cut::Cells;
    const int32_t cellWidth = sheet ? entry.cellWidth : entry.width;
    const int32_t cellHeight = sheet ? entry.cellHeight : entry.height;
    const int32_t frames = sheet ? entry.frames : 1;
    // At least 1, because the column count is the divisor for each frame's place.
    const int32_t columns = std::max(1, entry.width / cellWidth);
    for (int32_t i = 0; i < frames; ++i) {
        // Row by row: with 4 columns, frame 5 lands in column 1 of row 1.
        const Box cell{i % columns * cellWidth, i / columns * cellHeight, cellWidth, cellHeight};
        drawOne(image, cell, look, pose, {i, frames}, stem);
        outline(image, cell, ground, INK);
    }
    return true;
}

// Fills a slash sheet as one picture: each pixel asks how far it is from the nearest diagonal, so
// a line runs unbroken through all the cells it crosses. False leaves the image untouched.
bool drawSlashSheet(const PictureEntry& entry, Image& image)
{
    const std::string_view stem = stemOf(entry.path);
    const bool sheet = entry.cut == Cut::Sheet || entry.cut == Cut::AutoSheet || entry.cut == Cut::Cells;
    if (entry.art != Art::Effect || !sheet || !stem.starts_with("effect_slash_")) {
        return false;
    }
    // Outer edge, body and the bright core of a cut.
    const bool fire = stem.find("fire") != std::string_view::npos;
    const std::array<uint32_t, 3> colours = fire ? std::array{0xFF901C0Cu, 0xFFF06422u, 0xFFFFF0A8u}
                                                 : std::array{0xFF2A0C3Cu, 0xFF6A2C9Cu, 0xFFE4C8FFu};
    // Cells along one diagonal (u + v = k + 1, in cells) all lie on the k-th
    // line; the middle line is the widest, and every line tapers to its ends.
    const double cell = entry.cellWidth;
    const int32_t columns = entry.width / entry.cellWidth, rows = entry.height / entry.cellHeight;
    // One line for each diagonal of cells: a sheet of 4 by 4 has 7, and its middle one is number
    // 3.
    const int32_t lines = columns + rows - 1;
    const double middle = (lines - 1) / 2.0;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            // The pixel's centre, counted in cells.
            const double u = (x + 0.5) / cell, v = (y + 0.5) / entry.cellHeight;
            const int32_t k = std::clamp(static_cast<int32_t>(std::lround(u + v - 1)), 0, lines - 1);
            const double first = std::max(0.0, k + 1.0 - rows), last = std::min<double>(columns, k + 1.0);
            // 0 at the line's upper right end and 1 at its lower left.
            const double along = (last - u) / (last - first);
            if (along <= 0 || along >= 1) {
                continue;
            }
            // Each line fades out before its ends, which lie on the picture's edges.
            const double taper = std::max(0.0, std::sin(along * PI) - 0.12) / 0.88;
            // The middle line is up to 16 pixels thick, and each step away from it leaves 0.68 of
            // that: 10.9, then 7.4.
            const double width = 16.0 * std::pow(0.68, std::abs(k - middle)) * std::pow(taper, 0.7);
            // The ends have tapered to nothing here, and the next step divides by the width.
            if (width <= 0) {
                continue;
            }
            // Distance across the line as a share of its half width. Dividing by the root of 2
            // turns the offset in u + v into one at right angles, counted in cell widths, so it is
            // exact for square cells.
            const double off = std::abs(u + v - (k + 1)) * cell / std::sqrt(2.0) / (width / 2);
            if (off < 1) {
                // On the 16-pixel line the bright core lies within 2.4 pixels of the middle, the
                // body within 5.2, and the dark edge takes the rest up to 8. Other pixels keep
                // what they had.
                image.at(x, y) = colours[off < 0.3 ? 2 : off < 0.65 ? 1 : 0];
            }
        }
    }
    return true;
}

// One standing figure as large as the box allows. A name without a look draws nothing, not even an
// outline.
void drawPortrait(Image& image, const Box& box, std::string_view who)
{
    const Look* look = lookOf(who);
    if (look == nullptr) {
        return;
    }
    Look standing = *look;
    // Size is set aside so that a big character, such as one of 1.85, fits its box like everyone
    // else.
    standing.size = 1.0;
    // The look's build is not asked, so human draws whatever name is given. A box of 100 by 200
    // gets a figure of 160 pixels, where the width is the limit. The default Frame counts one
    // frame, so there is no bob.
    human(image, box, standing, Pose::Stand, {}, box.y + box.height * 0.97, std::min(box.height * 0.92, box.width * 1.6));
    // Passes 0 as the background, so the box should be empty, with pixels of 0, when the figure is
    // drawn.
    outline(image, box, 0u, INK);
}

void drawHead(Image& image, const Box& box, std::string_view who)
{
    const Look* look = lookOf(who);
    if (look == nullptr) {
        return;
    }
    Look standing = *look;
    standing.size = 1.0;
    // Without this a long weapon would cross the face or the area around it.
    standing.weapon = Weapon::Fists;
    // The figure at the size whose head fills the box, centred in it, the
    // body below cut off: a standing figure's head is a tenth of its height
    // across and its centre 0.87 of its height above the feet.
    const HeadPlace head = headPlace(box);
    // A box of 54 by 54 has a head radius of 20, so the figure is 200 high and its feet are 174
    // below the head's centre.
    const double H = head.radius * 10;
    // Stand has no lean and a lone frame no bob, so the head's centre comes out exactly where
    // headPlace put it.
    human(image, box, standing, Pose::Stand, {}, head.centre.y + H * 0.87, H);
    outline(image, box, 0u, INK);
}

// Where drawHead puts the head, kept apart so that others can ask for the same place. The centre
// lies a little under the middle, at 0.56 of the height, which leaves room for hair and headgear.
HeadPlace headPlace(const Box& box)
{
    return {{box.x + box.width / 2.0, box.y + box.height * 0.56}, std::min(box.width, box.height) / 2.7};
}

// Picks the icon by how the name begins. The amulets also look at its end, so the name has to come
// without a file extension; any name not known gets the crystal.
void drawItem(Image& image, const Box& box, std::string_view name)
{
    const double cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
    const double s = std::min(box.width, box.height) / 2.0;
    // Read before anything is painted: the corner must still show the background, which outline
    // needs at the end to tell it from the item.
    const uint32_t background = image.at(box.x, box.y);
    if (name.starts_with("cherry")) {
        stroke(image, box, {cx - s * 0.35, cy + s * 0.2}, {cx + s * 0.1, cy - s * 0.75}, 2, 0xFF306020u);
        stroke(image, box, {cx + s * 0.4, cy + s * 0.25}, {cx + s * 0.1, cy - s * 0.75}, 2, 0xFF306020u);
        ellipse(image, box, cx + s * 0.25, cy - s * 0.7, s * 0.3, s * 0.15, 0xFF50A030u);
        ellipse(image, box, cx - s * 0.35, cy + s * 0.4, s * 0.4, s * 0.4, 0xFFE02030u);
        ellipse(image, box, cx + s * 0.4, cy + s * 0.45, s * 0.4, s * 0.4, 0xFFD01828u);
        ellipse(image, box, cx - s * 0.45, cy + s * 0.28, s * 0.1, s * 0.1, 0xFFFFC0C0u);
    } else if (name.starts_with("makimono")) {
        fill(image, {static_cast<int32_t>(cx - s * 0.55), static_cast<int32_t>(cy - s * 0.5), static_cast<int32_t>(s * 1.1),
                     static_cast<int32_t>(s * 1.0)},
             0xFFF4E8C0u);
        for (int i = 0; i < 3; ++i) {
            fill(image, {static_cast<int32_t>(cx - s * 0.35), static_cast<int32_t>(cy - s * 0.3 + i * s * 0.3), static_cast<int32_t>(s * 0.7), 2},
                 0xFF604020u);
        }
        ellipse(image, box, cx - s * 0.6, cy, s * 0.18, s * 0.62, 0xFFC04030u);
        ellipse(image, box, cx + s * 0.6, cy, s * 0.18, s * 0.62, 0xFFC04030u);
        fill(image, {static_cast<int32_t>(cx - 2), static_cast<int32_t>(cy - s * 0.55), 4, static_cast<int32_t>(s * 1.1)}, 0xFFE0B030u);
    } else if (name.starts_with("amulet")) {
        // Stays white for an amulet whose name has none of the five endings.
        uint32_t colour = 0xFFFFFFFFu;
        if (name.ends_with("wind")) colour = 0xFF60E080u;
        if (name.ends_with("water")) colour = 0xFF4090F0u;
        if (name.ends_with("earth")) colour = 0xFFC08830u;
        if (name.ends_with("fire")) colour = 0xFFF04830u;
        if (name.ends_with("angel")) colour = 0xFFFFF0A0u;
        ring(image, box, cx, cy - s * 0.35, s * 0.5, s * 0.36, 0xFFE0B030u);
        // The gold diamond is larger than the stone painted over it, and what remains visible is
        // the setting's rim.
        diamond(image, box, cx, cy + s * 0.25, s * 0.5, s * 0.65, 0xFFE0B030u);
        diamond(image, box, cx, cy + s * 0.25, s * 0.36, s * 0.5, colour);
        ellipse(image, box, cx - s * 0.12, cy + s * 0.05, s * 0.08, s * 0.12, 0xFFFFFFFFu);
    } else {
        // A memory shard: a drop-shaped crystal.
        polygon(image, box, {{cx, cy - s * 0.9}, {cx + s * 0.55, cy + s * 0.1}, {cx, cy + s * 0.9}, {cx - s * 0.55, cy + s * 0.1}}, 0xFF80D8FFu);
        // The crystal's upper right face, lighter than the rest, gives it an edge down the middle.
        polygon(image, box, {{cx, cy - s * 0.9}, {cx + s * 0.55, cy + s * 0.1}, {cx, cy + s * 0.2}}, 0xFFC8F0FFu);
        ellipse(image, box, cx - s * 0.15, cy - s * 0.1, s * 0.08, s * 0.15, 0xFFFFFFFFu);
    }
    outline(image, box, background, INK);
}

}  // namespace morva::datagen
