/*
 * Checks the director's matrix stacks, the projections it puts on them, and the conversion of
 * points measured from the top left into GL points measured from the bottom left. Setting a
 * projection replaces the top matrix instead of multiplying onto it, so it can be repeated without
 * piling up. Touches build on the conversion: they store design units from the top left and
 * convert when asked for a location. The last tests therefore measure distances between converted
 * touch points, in both projections and on two frame shapes.
 */
#include "harness/ScreenFixture.h"
#include "base/Touch.h"

#include <cmath>

using namespace e2d;

namespace {

class DirectorProjection : public e2dtest::ScreenFixture {};

// The tolerance is absolute for each of the 16 elements, so it is relatively stricter for large
// entries such as translations.
void expectMatNear(const Mat4& a, const Mat4& b, float eps = 1e-4f)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
}

TEST_F(DirectorProjection, StacksStartAtIdentityAndPushPopLoadMultiply)
{
    const MATRIX_STACK_TYPE types[] = {MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW,
                                       MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                                       MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE};
    // Leaves one identity matrix on each stack, which is what the first read in the loop expects.
    director->initMatrixStack();
    Mat4 translate;
    translate.translate(3, 4, 5);
    Mat4 scale;
    scale.m[0] = scale.m[5] = scale.m[10] = 2;
    for (auto type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        expectMatNear(director->getMatrix(type), Mat4::IDENTITY);
        director->pushMatrix(type);
        director->loadMatrix(type, translate);
        // The given matrix goes on the right of the top one. The order shows in the result,
        // because one of the two products scales the translation as well.
        director->multiplyMatrix(type, scale);
        expectMatNear(director->getMatrix(type), translate * scale);
        director->loadIdentityMatrix(type);
        expectMatNear(director->getMatrix(type), Mat4::IDENTITY);
        // Makes the top differ from the matrix below it again. Otherwise both would be identity
        // and the pop could not be told from a call that does nothing.
        director->loadMatrix(type, translate);
        director->popMatrix(type);
        expectMatNear(director->getMatrix(type), Mat4::IDENTITY);
    }
}

TEST_F(DirectorProjection, OutOfRangeTypeTouchesNothingAndReadsModelView)
{
    director->initMatrixStack();
    Mat4 translate;
    translate.translate(7, 0, 0);
    // Gives the model-view stack a matrix that is not identity. The read through the bad type can
    // then be recognised as a model-view read, and a loadIdentityMatrix() that fell through to
    // this stack would wipe it.
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, translate);
    const auto bad = static_cast<MATRIX_STACK_TYPE>(3);
    director->loadIdentityMatrix(bad);
    director->pushMatrix(bad);
    director->popMatrix(bad);
    expectMatNear(director->getMatrix(bad), translate);
    expectMatNear(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), Mat4::IDENTITY);
}

TEST_F(DirectorProjection, PoppingTheLastMatrixKeepsTheStackUsable)
{
    director->initMatrixStack();
    // The stack holds a single matrix here, so this pop would empty it, and the read of the top
    // that follows needs one to be there.
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE);
    expectMatNear(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE), Mat4::IDENTITY);
}

TEST_F(DirectorProjection, ProjectionsReplaceTheTopsInPlace)
{
    attachView(1136, 640);
    const Size win = director->getWinSize();

    director->setProjection(Director::Projection::_2D);
    Mat4 ortho;
    Mat4::createOrthographicOffCenter(0, win.width, 0, win.height, -1024, 1024, &ortho);
    expectMatNear(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), ortho);
    expectMatNear(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), Mat4::IDENTITY);
    EXPECT_EQ(director->getProjection(), Director::Projection::_2D);

    director->setProjection(Director::Projection::_3D);
    const Mat4 once = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // Setting the same projection again must give the same matrix. Multiplying onto the top would
    // change it.
    director->setProjection(Director::Projection::_3D);
    expectMatNear(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), once);

    // For a window 640 high the eye stands about 553.35 in front of the centre, and the far plane
    // lies 320 beyond the window's plane, at about 873.35.
    const float zeye = win.height / 1.1566f;
    Mat4 perspective, lookAt;
    Mat4::createPerspective(60, win.width / win.height, 10, zeye + win.height / 2, &perspective);
    Mat4::createLookAt(Vec3(win.width / 2, win.height / 2, zeye), Vec3(win.width / 2, win.height / 2, 0),
                       Vec3(0, 1, 0), &lookAt);
    // The camera's view is part of the projection matrix and stands on the right, so it applies to
    // a point before the perspective does.
    expectMatNear(once, perspective * lookAt);

    // Custom leaves the matrices alone.
    Mat4 translate;
    translate.translate(1, 2, 3);
    // A matrix that neither built-in projection produces, so that a change made by the custom
    // setting would show.
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, translate);
    director->setProjection(Director::Projection::CUSTOM);
    expectMatNear(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), translate);
}

TEST_F(DirectorProjection, ProjectionSetsTheViewportOfTheWindow)
{
    attachView(960, 640);
    director->setProjection(Director::Projection::_2D);
    GLint vp[4];
    // The viewport is in frame pixels, 960 × 640, although the design size on this frame is 1136 ×
    // 758.
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], 960);
    EXPECT_EQ(vp[3], 640);
}

TEST_F(DirectorProjection, ConvertToGLFlipsScreenPointsInBothProjections)
{
    attachView(960, 640);
    const Size win = director->getWinSize();  // 1136 × 758
    struct Case {
        Director::Projection projection;
        float tolerance;  // the perspective camera sees a little more than the window
    };
    for (const Case& c : {Case{Director::Projection::_3D, 1.0f}, Case{Director::Projection::_2D, 1e-2f}}) {
        SCOPED_TRACE(static_cast<int>(c.projection));
        director->setProjection(c.projection);
        const Vec2 centre = director->convertToGL(Vec2(win.width / 2, win.height / 2));
        EXPECT_NEAR(centre.x, win.width / 2, 1e-2);
        EXPECT_NEAR(centre.y, win.height / 2, 1e-2);
        // With a height of 758 the flip takes y = 50 to 708 and y = 700 to 58.
        const Vec2 nearTop = director->convertToGL(Vec2(100, 50));
        const Vec2 nearBottom = director->convertToGL(Vec2(100, 700));
        EXPECT_GT(nearTop.y, nearBottom.y);
        EXPECT_NEAR(nearTop.x, 100, c.tolerance);
        EXPECT_NEAR(nearTop.y, win.height - 50, c.tolerance);
        EXPECT_NEAR(nearBottom.y, win.height - 700, c.tolerance);
    }
}

TEST_F(DirectorProjection, TouchPositionsAreDesignUnitsFromTheTopLeft)
{
    attachView(960, 640);
    Touch* touch = new Touch();
    GLView* view = director->getOpenGLView();
    // What the touch slots do with a surface pixel: (480, 320) on the 960 × 640 frame.
    touch->setTouchInfo(0, (480 - view->getViewPortRect().origin.x) / view->getScaleX(),
                        (320 - view->getViewPortRect().origin.y) / view->getScaleY());
    // The pixel is the centre of the frame, so it must land on the centre of the design: 1136 / 2
    // = 568 and 758 / 2 = 379.
    EXPECT_NEAR(touch->getLocationInView().x, 568, 1e-3);
    EXPECT_NEAR(touch->getLocationInView().y, 379.0, 1e-3);
    EXPECT_EQ(touch->getPreviousLocationInView(), Vec2::ZERO);
    EXPECT_EQ(touch->getStartLocationInView(), touch->getLocationInView());
    EXPECT_NEAR(touch->getLocation().x, 568, 1e-2);
    EXPECT_NEAR(touch->getLocation().y, 758 - 379.0, 1e-2);

    // A second call with the same id moves the current point into the previous one and leaves the
    // start point as the first call set it.
    touch->setTouchInfo(0, 10, 20);
    EXPECT_NEAR(touch->getPreviousLocationInView().x, 568, 1e-3);
    EXPECT_EQ(touch->getLocationInView(), Vec2(10, 20));
    EXPECT_NEAR(touch->getStartLocationInView().x, 568, 1e-3) << "the start point is kept";
    touch->release();
}

// A purchase is made only when the release lies less than 20 points from the touch start: the
// distance of two converted points must be the distance of the design points, everywhere on
// the screen and in both projections.
void expectDesignDistances(Director* director)
{
    struct Move {
        float dx, dy;
        bool under20;
    };
    // The moves lie just below, on and just above 20, along the axes and on slopes. (12, 16) is
    // exactly 20 long, and (11.99, 15.99) is about 19.986.
    const Move moves[] = {{19.99f, 0, true}, {20.0f, 0, false}, {20.01f, 0, false}, {0, 19.99f, true},
        {0, 20.0f, false}, {0, 20.01f, false}, {-19.99f, 0, true}, {0, -20.0f, false}, {12.0f, 16.0f, false},
        {-16.0f, 12.0f, false}, {11.99f, 15.99f, true}};
    for (auto projection : {Director::Projection::_3D, Director::Projection::_2D}) {
        director->setProjection(projection);
        const Size design = director->getOpenGLView()->getDesignResolutionSize();
        // Starting 20 inside the left, top and bottom edges lets a move of 20 end on the edge
        // itself. On a width of 1136 the step gives 60 columns, from 20 to 1111.5.
        for (float x = 20; x <= design.width - 20; x += 18.5f) {
            for (float y : {20.0f, 320.0f, design.height - 20}) {
                for (const Move& m : moves) {
                    SCOPED_TRACE(testing::Message() << "projection " << static_cast<int>(projection) << ", from (" << x
                                                    << ", " << y << ") by (" << m.dx << ", " << m.dy << ")");
                    auto* touch = new Touch();
                    // The first call sets the start point and the second the current one, so their
                    // distance is the length of the move.
                    touch->setTouchInfo(0, x, y);
                    touch->setTouchInfo(0, x + m.dx, y + m.dy);
                    const float moved = touch->getLocation().distance(touch->getStartLocation());
                    touch->release();
                    // This is stricter than the tolerance below: a move of 20 that came out as
                    // 19.9999 would pass the second check but count as under 20 here.
                    EXPECT_EQ(moved < 20.0f, m.under20) << moved;
                    EXPECT_NEAR(moved, std::hypot(m.dx, m.dy), 1e-3f);
                }
            }
        }
    }
}

TEST_F(DirectorProjection, TouchDistancesAreTheDesignDistancesOnTheDesignsOwnFrame)
{
    // Frame and design have the same size here, so one pixel is one design unit.
    attachView(1136, 640);
    expectDesignDistances(director);
}

TEST_F(DirectorProjection, TouchDistancesAreTheDesignDistancesOnATallerFrame)
{
    attachView(960, 640); // the design becomes 1136 x 758
    expectDesignDistances(director);
}

} // namespace
