// The fourteen keyword groups the edit control colours, fixed in the program.
// Group n is coloured with entry n-1 of "Colors Syntax". The lists are passed as
// they stand, duplicates included.
#include "custom/keyword_groups.h"

namespace vantor {

const std::array<const char*, kKeywordGroupCount> kKeywordGroups = {
    // group 1
    "eax,ah,al,ax,es,ebx,bh,bl,bx,bp,ecx,ch,cl,cx,cs,edx,dh,dl,dx,ds,di,esi,edi,ebp,esp,cr0,cr2,cr3,dr0,"
    "dr1,dr2,dr3,dr6,dr7,fs,gs,mm0,mm1,mm2,mm3,mm4,mm5,mm6,mm7,si,sp,ss,st,tr3,tr4,tr5,tr6,tr7,xmm0,xmm1,"
    "xmm2,xmm3",
    // group 2
    "invoke,call,",
    // group 3
    "addr,offset,lengthof,sizeof,ptr,uses,",
    // group 4
    "db,dw,dd,dq,df,dt,d,byte,sbyte,tbyte,word,sword,dword,sdword,fword,qword,real4,real8,real10,",
    // group 5
    ".if,.elseif,.else,.endif,.while,.break,.endw,.continue,.repeat,.until,.untilcxz,while,else,elseif,"
    "endif,forc,repeat,loope,loopz,loopne,loopnz,loop,local,style,exstyle,caption,font,struct,ends,",
    // group 6
    "add,adc,aaa,aad,aam,aas,sub,sbb,mul,imul,div,idiv,daa,das,shrd,shld,shr,shl,rol,ror,and,or,xor,not,"
    "neg,inc,dec,xadd,xchg,xlat,xlatb,toolbar,menu,stringtable,accelerators,dialog,dialogex,",
    // group 7
    "stc,std,sti,clc,cld,cli,clts,cmc,cmov,repne,repe,repnz,repz,rep,scas,scasb,scasd,scasw,cmps,cmpsb,"
    "cmpsd,cmpsw,cmpxchg,cmpxchg8b,lods,stos,lodsb,stosb,lodsw,stosw,lodsd,stosd,movd,movq,movs,movsb,"
    "movsd,movsw,movsx,movzx,bsf,out,outs,outsb,outsd,outsw,ins,insb,insd,insw,packsswb,packssdw,paddb,"
    "paddw,paddd,paddsb,paddsw,paddusb,paddusw,bsr,bswap,dup,",
    // group 8
    "push,pop,pushad,popad,pusha,popa,pushf,popf,pushfd,popfd,lea,cwde,cwd,cbw,cdq,lds,les,lfs,lgs,lidt,"
    "lldt,lmsw,lsl,lss,lar,ltr,lgdt,enter,leave,esc,assume,setng,setnge,setnl,setnle,setno,setnp,setns,"
    "setnz,seto,setp,setpe,setpo,sets,setz,sgdt,popup,",
    // group 9
    "mov,cmp,je,jne,jnb,jna,jnl,jmp,jecxz,jz,jnz,jae,ja,jbe,jb,jle,js,jns,jl,jg,jge,jae,jng,jnae,jnbe,jo,"
    "jp,jpe,jpo,jc,jcxz,jnc,jnge,jnle,jno,jnp,proc,endp,ret,retf,retn,include,includelib,#include,"
    "#define,setae,setb,setbe,setc,sete,setg,setge,setl,setle,setna,setnae,setnb,setnc,setne,bt,btc,btr,"
    "bts,rsm,rcl,rcr,menuitem,icon,bitmap,cursor,control,shift,alt,ltext,ctext,rtext,pushbutton,"
    "defpushbutton,edittext,groupbox,sal,sar,equ,eq,macro,endm,test,sahf,lahf,nop,int,into,bound,iret,"
    "str,virtkey,alt,shift,",
    // group 10
    "finit,fld,fild,fld1,fldcw,fldenv,fldenvd,fldenvw,fldl2e,fldl2t,fldlg2,fldln2,fldpi,fldz,fadd,faddp,"
    "fsub,fsubp,fsubr,fsubrp,fisub,fisubr,fdiv,fdivp,fdivr,fdivrp,fidiv,fidivr,fmul,fmulp,fimul,fbld,"
    "fbstp,fchs,fclex,fcom,fcomp,fcompp,fcos,fdecstp,fdisi,feni,ffree,fiadd,ficom,ficomp,fincstp,fist,"
    "fistp,fst,fstp,ftst,fstcw,fstenv,fstenvd,fstenvw,fstsw,fabs,fnclex,fndisi,fneni,fninit,fnop,fnsave,"
    "fnsaved,fnsavew,fnstcw,fnstenv,fnstenvd,fnstenvw,fnstsw,fpatan,fprem,fprem1,fptan,frndint,frstor,"
    "frstord,frstorw,fsave,fsaved,fsavew,fscale,fsetpm,fsin,fsincos,fsqrt,fucom,fucomp,fucompp,fwait,"
    "fxam,fxch,fxtract,fyl2x,fyl2xp1,f2xm1,",
    // group 11
    "title,comment,.286,.386,.486,.586,.686,.model,option,.list,.const,.data,.data?,.code,begin,end,"
    "separator,",
    // group 12
    "movmd,movmw,movmb,msgbox,tbbutt,tbsep,m2m,@CatStr,@code,@CodeSize,@Cpu,@CurSeg,@data,@DataSize,"
    "@Date,@Environ,@fardata,@fardata?,@FileCur,@FileName,@InStr,@Interface,@Line,@Model,@SizeStr,@stack,"
    "@SubStr,@Time,@Version,@WordSize,",
    // group 13
    "extra01,",
    // group 14
    "extra02,",
};

} // namespace vantor
