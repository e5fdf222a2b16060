/*
 * Joins the widget tree to the layout managers: size and child queries are answered from the
 * node's own content size and child list. The layout type also shapes focus movement, since it
 * decides which directions run along the children. A focus request enters through
 * findNextFocusedWidget, which descends through passFocusToChild, walks siblings through
 * stepFocus, or hands the request to the parent layout. Layouts cooperate through _isFocusPassing:
 * whoever hands a request over sets it on the receiving layout just before the call, and the
 * receiver clears it when it takes the request.
 */
#pragma once
// The container widget: places its children with the layout manager of its type, paints a
// solid, gradient or image background, clips its children to its rectangle with the stencil
// buffer or the scissor test, and steers directional focus between its children.
#include <GLES2/gl2.h>

#include "2d/StencilLayer.h"
#include "base/ObjectFactory.h"
#include "renderer/CustomCommand.h"
#include "renderer/GroupCommand.h"
#include "ui/UILayoutManager.h"
#include "ui/UIWidget.h"

namespace e2d {

// Forward declarations are enough because the class holds and returns these types only by pointer;
// code that calls into the returned nodes needs their own headers.
class DrawNode;
class LayerColor;
class LayerGradient;

namespace ui {

class Layout : public Widget, public LayoutProtocol {
public:
    // Besides placement, the type gives the focus axis. VERTICAL steps through the children on UP
    // and DOWN, HORIZONTAL on LEFT and RIGHT, and the cross directions leave the layout. ABSOLUTE
    // and RELATIVE have no such axis, so a step from one of their children stays put.
    enum class Type { ABSOLUTE = 0, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL = 0, SCISSOR };
    enum class BackGroundColorType { NONE = 0, SOLID, GRADIENT };

    static Layout* create();
    static Ref* createInstance();
    ~Layout() override;

    std::string getDescription() const override { return "Layout"; }
    bool init() override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const { return _clippingEnabled; }
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }
    void doLayout() override;
    LayoutManager* createLayoutManager() override;
    Size getLayoutContentSize() const override { return getContentSize(); }
    // Hands out the live child vector by reference, not a copy, so children must not be added or
    // removed while a caller iterates over it. Its elements are plain nodes, so a caller has to
    // check which of them are widgets.
    const Vector<Node*>& getLayoutElements() const override { return getChildren(); }

    void setClippingType(ClippingType type);
    ClippingType getClippingType() const { return _clippingType; }
    // The world-space rectangle the scissor clipping uses, clamped to clipping layout ancestors.
    const Rect& getClippingRect();

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _cColor; }
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return _gStartColor; }
    const Color3B& getBackGroundEndColor() const { return _gEndColor; }
    void setBackGroundColorOpacity(GLubyte opacity);
    GLubyte getBackGroundColorOpacity() const { return _cOpacity; }
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return _alongVector; }
    void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
    void setBackGroundImageColor(const Color3B& color);
    void setBackGroundImageOpacity(GLubyte opacity);
    void removeBackGroundImage();
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    Node* getBackGroundImage() const { return _backGroundImage; }
    LayerColor* getColorRenderer() const { return _colorRender; }
    LayerGradient* getGradientRenderer() const { return _gradientRender; }
    DrawNode* getClippingStencil() const { return _clippingStencil; }

    // Lets a step past the last child continue at the first and the reverse. Nested layouts
    // consult the flag too: a child layout at its own edge asks whether an ancestor loops along
    // the requested direction before it gives up.
    void setLoopFocus(bool loop) { _loopFocus = loop; }
    bool isLoopFocus() const { return _loopFocus; }
    // When off, a request handed to this layout is not offered to its children: it goes on to the
    // parent layout, or yields this layout itself if there is no parent layout.
    void setPassFocusToChild(bool pass) { _passFocusToChild = pass; }
    bool isPassFocusToChild() const { return _passFocusToChild; }

    // The stencil level being drawn, -1 outside every stencil-clipped layout.
    static GLint currentStencilLayer();

    // Returns the index of the child that should receive focus. The result may point at a child
    // that is no widget, because getChildWidgetByIndex moves on to one that is.
    // findProperSearchingFunctor assigns this member during a search, so a function set from
    // outside can be replaced.
    std::function<int(FocusDirection, Widget*)> onPassFocusToChild;

    static ObjectFactory::TInfo __Type;

protected:
    // Protected, so code outside the class hierarchy obtains instances through create() or
    // createInstance().
    Layout();

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    void supplyTheLayoutParameterLackToChild(Widget* child);
    void addBackGroundImage();
    void setStencilClippingSize();
    void stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void onBeforeVisitStencil();
    void onAfterDrawStencil();
    void onAfterVisitStencil();
    void onBeforeVisitScissor();
    void onAfterVisitScissor();

    // Focus search among the children.
    Widget* passFocusToChild(FocusDirection direction, Widget* current);
    void findProperSearchingFunctor(FocusDirection direction, Widget* baseWidget);
    int findNearestChildWidgetIndex(FocusDirection direction, Widget* baseWidget);
    int findFarthestChildWidgetIndex(FocusDirection direction, Widget* baseWidget);
    float calculateNearestDistance(Widget* baseWidget);
    float calculateFarthestDistance(Widget* baseWidget);
    Vec2 getWorldCenterPoint(Widget* widget) const;
    Size getLayoutAccumulatedSize() const;
    int findFirstFocusEnabledWidgetIndex();
    Widget* getChildWidgetByIndex(ssize_t index) const;
    Widget* findFirstNonLayoutWidget();
    bool checkFocusEnabledChild() const;
    Widget* getPreviousFocusedWidget(FocusDirection direction, Widget* current);
    Widget* getNextFocusedWidget(FocusDirection direction, Widget* current);
    // The shared walk of the two above: step is +1 or -1 along the children.
    Widget* stepFocus(FocusDirection direction, Widget* current, int step);
    bool isLastWidgetInContainer(Widget* widget, FocusDirection direction) const;
    bool isWidgetAncestorSupportLoopFocus(Widget* widget, FocusDirection direction) const;

    // The bool, enum, opacity and pointer members below have no initialiser here, apart from the
    // two that record the parent's scissor state. A new one must be given a value during
    // construction, or it holds an indeterminate value when first read.
    bool _clippingEnabled;
    bool _backGroundScale9Enabled;
    Node* _backGroundImage;
    std::string _backGroundImageFileName;
    Rect _backGroundImageCapInsets;
    BackGroundColorType _colorType;
    TextureResType _bgImageTexType;
    LayerColor* _colorRender;
    LayerGradient* _gradientRender;
    Color3B _cColor;
    Color3B _gStartColor;
    Color3B _gEndColor;
    Vec2 _alongVector;
    GLubyte _cOpacity;
    Size _backGroundImageTextureSize;
    Type _layoutType;
    ClippingType _clippingType;
    DrawNode* _clippingStencil;
    Rect _clippingRect;
    Layout* _clippingParent;
    bool _doLayoutDirty;
    bool _clippingRectDirty;
    Color3B _backGroundImageColor;
    GLubyte _backGroundImageOpacity;
    StencilLayer _stencilLayer;
    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmdStencil;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmdStencil;
    CustomCommand _beforeVisitCmdScissor;
    CustomCommand _afterVisitCmdScissor;
    GLboolean _parentScissorEnabled = GL_FALSE;
    GLint _parentScissorBox[4] = {0, 0, 0, 0};
    bool _loopFocus;
    bool _passFocusToChild;
    // Valid for one hand-over. If it stayed set, a later request meant as a step between siblings
    // would be treated as if this layout itself were to receive focus.
    bool _isFocusPassing;
};

} // namespace ui
} // namespace e2d
