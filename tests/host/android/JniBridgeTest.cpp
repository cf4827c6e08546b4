#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
jclass helper = nullptr;

// One VM for the whole program (a process can start only one), with the host helper stand-in on
// its class path; loading the class loads the game library into the VM.
class JavaVmEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        std::string classPath = std::string("-Djava.class.path=") + HOST_HELPER_CLASSES;
        std::string library = std::string("-Dskyplink.library=") + SKYPLINK_ANDROID_LIBRARY;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {library.data(), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof options / sizeof options[0];
        arguments.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        const jclass found = env->FindClass("com/skyplink/host/HostHelper");
        ASSERT_NE(found, nullptr);
        helper = static_cast<jclass>(env->NewGlobalRef(found));
        // The first call runs the class's initialiser, which loads the library.
        takeCalls();
        ASSERT_FALSE(env->ExceptionCheck());
    }

    static std::string takeCalls()
    {
        const jmethodID take = env->GetStaticMethodID(helper, "takeCalls", "()Ljava/lang/String;");
        const auto text = static_cast<jstring>(env->CallStaticObjectMethod(helper, take));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            return "";
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        const std::string calls = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        return calls;
    }
};

class JniBridgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/skyplink-jni-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        data = std::string(pattern) + "/";
        engine::FileUtils::getInstance().setWritablePath(data);
        engine::FileUtils::getInstance().setAssetRoot(data);
        engine::SettingsStore::getInstance().setFilePath(data + "settings.plist");
        delete KvoGame::getInstance();
        engine::MessageBox::clearShown();
        setStatic("os", 0);
        for (const char* name : {"fbConnected", "videoAdReady", "pushNotificationsEnabled", "failing"}) setFlag(name, false);
        JavaVmEnvironment::takeCalls();
    }

    void TearDown() override
    {
        ASSERT_FALSE(env->ExceptionCheck());
        delete KvoGame::getInstance();
        engine::FileUtils::waitForWrites();
        std::filesystem::remove_all(data);
    }

    static void setStatic(const char* field, int value)
    {
        env->SetStaticIntField(helper, env->GetStaticFieldID(helper, field, "I"), value);
    }
    static void setFlag(const char* field, bool value)
    {
        env->SetStaticBooleanField(helper, env->GetStaticFieldID(helper, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
    }

    // The host answering through one of its static methods that call the native callbacks.
    static void answer(const char* method, const char* signature, jstring first, jstring second = nullptr, jint amount = 0)
    {
        const jmethodID id = env->GetStaticMethodID(helper, method, signature);
        ASSERT_NE(id, nullptr);
        if (second != nullptr) {
            env->CallStaticVoidMethod(helper, id, first, second);
        } else if (std::string(signature).find('I') != std::string::npos) {
            env->CallStaticVoidMethod(helper, id, first, amount);
        } else {
            env->CallStaticVoidMethod(helper, id, first);
        }
        ASSERT_FALSE(env->ExceptionCheck()) << method;
    }

    static jstring javaText(const std::u16string& text)
    {
        return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    }

    std::string data;
};

} // namespace

TEST_F(JniBridgeTest, EveryOutgoingCallReachesTheHostHelperWithItsArguments)
{
    setStatic("os", 2);
    setFlag("fbConnected", true);
    setFlag("videoAdReady", true);
    NbUpdateScore(1520);
    NbFBShareScore(-3);
    NbFBShare();
    NbTweet();
    NbFBConnect();
    NbFBLogout();
    NbFBRefreshFriendsScore();
    NbFBinvite();
    NbWatchVideoAd();
    EXPECT_TRUE(NbIsFBConnected());
    EXPECT_TRUE(NbIsVideoAdReady());
    EXPECT_FALSE(NbIsPushNotificationsEnabled());
    NbSetPushNotificationsEnabled(true);
    NbKeepScreenOn(true);
    NbKeepScreenOn(false);
    NbTrackEvent("Score 100 Reached");
    NbTrackEvent("Zo\xC3\xAB \xF0\x9F\x98\x80");
    // The recorded calls come back in the VM's modified UTF-8, which writes U+1F600 as two surrogates.
    EXPECT_EQ(JavaVmEnvironment::takeCalls(),
              "updateScore 1520\nshareScoreFB -3\nshareFB\ntweet\nconnectFB\nlogoutFB\ntrackEvent Log-out Facebook\n"
              "refreshFBFriendsScore\ngetOS\ninviteFB\ntrackEvent Invite friends\nwatchVideoAd\nisFBConnected\n"
              "isVideoAdReady\nIsPushNotificationsEnabled\nSetPushNotificationsEnabled true\nkeepScreenOn true\n"
              "keepScreenOn false\ntrackEvent Score 100 Reached\n"
              "trackEvent Zo\xC3\xAB \xED\xA0\xBD\xED\xB8\x80");
}

TEST_F(JniBridgeTest, InvitingSharesWhereTheHostHasNoInviteDialog)
{
    setStatic("os", 1);
    NbFBinvite();
    EXPECT_EQ(JavaVmEnvironment::takeCalls(), "getOS\nshareFB\ntrackEvent Invite friends");
}

TEST_F(JniBridgeTest, AHostThatThrowsAnswersNoAndTheGameGoesOn)
{
    setStatic("os", 2);
    setFlag("fbConnected", true);
    setFlag("failing", true);
    EXPECT_EQ(NbGetOS(), 0);
    EXPECT_FALSE(NbIsFBConnected());
    NbTweet();
    EXPECT_FALSE(env->ExceptionCheck());
    setFlag("failing", false);
    EXPECT_TRUE(NbIsFBConnected());
}

TEST_F(JniBridgeTest, NativeCallbacksReachTheirHandlers)
{
    answer("answerGiveCoins", "(Ljava/lang/String;I)V", javaText(u"freePush"), nullptr, 7);
    answer("answerGiveCoins", "(Ljava/lang/String;I)V", javaText(u"watchVideoAd"), nullptr, 0);
    answer("answerGiveCoins", "(Ljava/lang/String;I)V", nullptr, nullptr, 5);
    EXPECT_EQ(KvoGame::getInstance()->getOrbs(), 27);
    EXPECT_EQ(JavaVmEnvironment::takeCalls(), "trackEvent Video Watched");

    // A name beyond the basic plane arrives as proper UTF-8; a lone surrogate is replaced.
    answer("answerUserInfo", "(Ljava/lang/String;Ljava/lang/String;)V", javaText(u"10203040"),
           javaText(u"Zo\u00EB \U0001F600 \xD800!"));
    EXPECT_EQ(KvoGame::getInstance()->getUserFBId(), "10203040");
    EXPECT_EQ(KvoGame::getInstance()->getUserName(), "Zo\xC3\xAB \xF0\x9F\x98\x80 \xEF\xBF\xBD!");

    engine::MessageBox::clearShown();
    answer("answerFriendsScore", "(Ljava/lang/String;)V", javaText(u"[{\"id\":"));
    ASSERT_EQ(engine::MessageBox::getShown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::getShown()[0].title, "Error Code:102!");
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
    return RUN_ALL_TESTS();
}
